#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <ctime>

#include "guarded_application.h"

// As the shared test main, but the application object is the host's, so
// events go through its guarded dispatch.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);

  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", "America/Sao_Paulo");
  tzset();

  QTemporaryDir home;
  const QString root = home.path();
  for (const char* sub : {"home", "data", "config", "cache"}) QDir(root).mkpath(sub);
  qputenv("HOME", (root + "/home").toUtf8());
  qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
  qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
  qputenv("XDG_CACHE_HOME", (root + "/cache").toUtf8());

  QStandardPaths::setTestModeEnabled(true);
  QLocale::setDefault(QLocale::c());
  zunaro::host::GuardedApplication app(argc, argv);

  return RUN_ALL_TESTS();
}
