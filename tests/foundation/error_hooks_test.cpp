/*
 * Checks where uncaught errors are reported as the hooks are installed, detached and left behind
 * by their logger. The hooks are static state shared by the whole process, so the fixture
 * uninstalls them after each test. Errors reach a log file only while the hooks are tied to a
 * living logger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "support/test_support.h"
#include "utils/error_hooks.h"
#include "utils/logging/error_logger.h"

using zunaro::ErrorHooks;
using zunaro::ErrorLogger;
using zunaro::FrameworkErrorDetails;

namespace {

class ErrorHooksTest : public ::testing::Test {
 protected:
  void TearDown() override { ErrorHooks::uninstall(); }

  static QString logText(const testing_support::TempDir& dir) {
    return QString::fromUtf8(
        testing_support::readFile(dir.filePath(QString::fromLatin1(ErrorLogger::kFileName))));
  }
  static FrameworkErrorDetails details(const char* text) {
    FrameworkErrorDetails d;
    d.exception = QString::fromUtf8(text);
    d.library = QStringLiteral("widgets");
    return d;
  }
  // A fixture member outlives the loggers created in a test body, so the folder is still there
  // when they end.
  testing_support::TempDir dir;
};

// A logger that merely exists is not used: install() has to be called with it.
TEST_F(ErrorHooksTest, BeforeInstallErrorsReachTheConsoleOnly) {
  ErrorLogger logger(dir.path());
  ErrorHooks::reportFrameworkError(details("antes"));
  EXPECT_FALSE(ErrorHooks::isInstalled());
  EXPECT_FALSE(logText(dir).contains(QStringLiteral("antes")));
}

TEST_F(ErrorHooksTest, InstalledHooksWriteToTheirLogger) {
  ErrorLogger logger(dir.path());
  ErrorHooks::install(logger);
  ASSERT_TRUE(ErrorHooks::isInstalled());
  ErrorHooks::reportFrameworkError(details("falha de tela"));
  // An async error arrives as an exception pointer, and the text of its what() must reach the log.
  ErrorHooks::reportAsyncError(std::make_exception_ptr(std::runtime_error("falha de tarefa")));
  const QString log = logText(dir);
  EXPECT_TRUE(log.contains(QStringLiteral("falha de tela\n"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("  Library: widgets\n")));
  EXPECT_TRUE(log.contains(QStringLiteral("falha de tarefa"))) << log.toStdString();
}

TEST_F(ErrorHooksTest, HooksFallBackToTheConsoleWhenTheirLoggerEnds) {
  // Held by pointer so that it can end in mid-test.
  auto logger = std::make_unique<ErrorLogger>(dir.path());
  ErrorHooks::install(*logger);
  ErrorLogger other(dir.filePath(QStringLiteral("other")));
  ErrorHooks::detach(other);  // not theirs: nothing changes
  EXPECT_TRUE(ErrorHooks::isInstalled());
  // Ending the logger is enough to detach the hooks; no call to uninstall() is needed.
  logger.reset();
  EXPECT_FALSE(ErrorHooks::isInstalled());
  // Reaches no freed logger.
  ErrorHooks::reportFrameworkError(details("depois"));
  EXPECT_FALSE(logText(dir).contains(QStringLiteral("depois")));
}

}  // namespace
