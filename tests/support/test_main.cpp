#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <ctime>

// The test main owns the application: offscreen platform, fixed locale and
// time zone, and a private home so no test touches a real user's folders.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);

  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", "America/Sao_Paulo");
  tzset();

  QTemporaryDir home;
  const QString root = home.path();
  for (const char* sub : {"home", "data", "config", "cache", "runtime"}) QDir(root).mkpath(sub);
  QFile::setPermissions(root + "/runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("HOME", (root + "/home").toUtf8());
  qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
  qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
  qputenv("XDG_CACHE_HOME", (root + "/cache").toUtf8());
  qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());

  QApplication::setOrganizationName(QStringLiteral("Zunaro"));
  QApplication::setApplicationName(QStringLiteral("zunaro_desktop"));
  QStandardPaths::setTestModeEnabled(true);
  QLocale::setDefault(QLocale::c());
  QApplication app(argc, argv);

  return RUN_ALL_TESTS();
}
