#pragma once

// The application's scope as the benchmarks that build the app's session
// use it: its error log and preferences file in a folder of the benchmark's.
#include <QDir>
#include <QString>

#include <memory>

#include "main/app_scope.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "utils/logging/error_logger.h"

namespace bench {

inline void keepScopeFilesIn(zunaro::AppScope& scope, const QString& folder) {
  scope.set<zunaro::ErrorLogger>(
      std::make_unique<zunaro::ErrorLogger>(QDir(folder).filePath(QStringLiteral("logs"))));
  const QString prefs = QDir(folder).filePath(QStringLiteral("prefs.json"));
  scope.set<zunaro::ConfigurationsSingleton>(
      std::make_unique<zunaro::ConfigurationsSingleton>([prefs] {
        zunaro::PreferencesStore::Options options;
        options.filePath = prefs;
        return std::make_unique<zunaro::PreferencesStore>(options);
      }));
}

}  // namespace bench
