#pragma once

// Pieces of the host's side that tests build around the application: the
// preferences file in a test's own folder and the main window with the
// engine's view.

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"

namespace testing_support {

// Preferences kept in the JSON file at `path`.
inline std::unique_ptr<zunaro::ConfigurationsSingleton> preferencesAt(const QString& path) {
  return std::make_unique<zunaro::ConfigurationsSingleton>([path] {
    zunaro::PreferencesStore::Options options;
    options.filePath = path;
    return std::make_unique<zunaro::PreferencesStore>(options);
  });
}

// Makes `window` the host's hidden main window, 1280 x 720, filled by the
// engine's view (which has a layout for the root app); answers the view.
inline QWidget* addEngineView(QWidget& window) {
  window.setGeometry(10, 10, 1280, 720);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new QWidget(&window);
  new QVBoxLayout(view);
  layout->addWidget(view);
  return view;
}

}  // namespace testing_support
