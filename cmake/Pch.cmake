# One lean precompiled header for the Qt targets: common Qt and std headers
# only, never whole-module headers. Each target linking zunaro_pch builds it.
add_library(zunaro_pch INTERFACE)
target_link_libraries(zunaro_pch INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets zunaro_warnings)
target_precompile_headers(zunaro_pch INTERFACE
  <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash>
  <QVariant> <QPointer> <QTimer> <QDateTime> <QDebug> <QWidget>
  <memory> <string> <vector> <functional> <optional> <utility>)
# The UI layer reads JSON too: its copy adds Boost.JSON (tests and tools
# without Boost keep the lean one).
add_library(zunaro_pch_ui INTERFACE)
target_link_libraries(zunaro_pch_ui INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Boost::json zunaro_warnings)
target_precompile_headers(zunaro_pch_ui INTERFACE
  <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash>
  <QVariant> <QPointer> <QTimer> <QDateTime> <QDebug> <QWidget>
  <memory> <string> <vector> <functional> <optional> <utility>
  <boost/json/value.hpp> <boost/json/object.hpp> <boost/json/array.hpp>)

# The same without Widgets, for the layers below the UI: they must not see
# QWidget at all.
add_library(zunaro_pch_core INTERFACE)
target_link_libraries(zunaro_pch_core INTERFACE Qt6::Core Qt6::Gui Boost::json zunaro_warnings)
target_precompile_headers(zunaro_pch_core INTERFACE
  <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash>
  <QVariant> <QPointer> <QTimer> <QDateTime> <QDebug>
  <memory> <string> <vector> <functional> <optional> <utility>
  <boost/json/value.hpp> <boost/json/object.hpp> <boost/json/array.hpp>)
