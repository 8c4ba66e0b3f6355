# One lean precompiled header for the Qt targets: common Qt and std headers
# only, never whole-module headers. Each target linking zunaro_pch builds it.
add_library(zunaro_pch INTERFACE)
target_link_libraries(zunaro_pch INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets zunaro_warnings)
target_precompile_headers(zunaro_pch INTERFACE
  <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash>
  <QVariant> <QPointer> <QTimer> <QDateTime> <QDebug> <QWidget>
  <memory> <string> <vector> <functional> <optional> <utility>)
