#include <QVBoxLayout>
#include <QWidget>

#include "interface/engine_api.h"

// The application's one entry point, called by the host once the main window
// and the plug-ins exist. Until the app shell is built the root view is empty.
extern "C" Q_DECL_EXPORT bool zunaro_app_main(const zunaro::EngineStart* start) {
  if (start == nullptr || start->view == nullptr) return false;
  auto* layout = new QVBoxLayout(start->view);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* root = new QWidget(start->view);
  root->setObjectName(QStringLiteral("rootView"));
  layout->addWidget(root);
  return true;
}
