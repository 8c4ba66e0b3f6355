/*
 * Checks the start-up log at two levels: how a line and its folder are worked out as plain
 * strings, and what ends up on disk. The log is reached through free functions, so its state is
 * shared by the whole process and each test must reset it before another can start afresh. The
 * file tests point XDG_DATA_HOME at a temporary folder, open the log, write lines, and then read
 * the raw bytes back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include "platform/startup_log.h"
#include "support/test_support.h"

using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

// dir_ is declared before env_, so it is destroyed after it, and the folder outlives the object
// that put its path into the environment.
class StartupLogTest : public ::testing::Test {
 protected:
  void SetUp() override { env_.set("XDG_DATA_HOME", dir_.path().toUtf8()); }
  // Runs even when an ASSERT leaves the test body early, so the next test does not inherit an open
  // log.
  void TearDown() override { platform::ResetStartupLogForTesting(); }
  QString logPath() const { return dir_.filePath("Zunaro/renderer_log.txt"); }

  TempDir dir_;
  ScopedEnv env_;
};

TEST(StartupLogFormat, TimestampAndPrefix) {
  // Most parts are one digit short of their field, so missing zero padding shows: month 3 must
  // give "03" and 47 milliseconds "047".
  const platform::LocalTime t{2025, 3, 7, 9, 5, 2, 47};
  EXPECT_EQ(platform::FormatLogTimestamp(t), "2025-03-07 09:05:02.047");
  EXPECT_EQ(platform::FormatLogLine(t, "abc"), "[2025-03-07 09:05:02.047] [renderer] abc");
  // An empty message still keeps the blank after the tag.
  EXPECT_EQ(platform::FormatLogLine(t, ""), "[2025-03-07 09:05:02.047] [renderer] ");
}

TEST(StartupLogFormat, FolderLengthRule) {
  EXPECT_EQ(platform::StartupLogFolder(""), "");
  // The limit applies to the value before the suffix: 259 characters pass although the result is
  // 266 long, while 260 give an empty folder.
  std::string expected(259, 'a');
  expected.append("/Zunaro");
  EXPECT_EQ(platform::StartupLogFolder(std::string(259, 'a')), expected);
  EXPECT_EQ(platform::StartupLogFolder(std::string(260, 'a')), "");
}

TEST_F(StartupLogTest, WritesCrLfLinesAndAppendsAcrossRuns) {
  platform::OpenStartupLog(false);
  platform::LogLine("primeira");
  platform::LogLine("caminho C:\\Usuários\\joão");
  // Stands for the end of the first run; the open that follows must add to the existing file.
  platform::ResetStartupLogForTesting();
  platform::OpenStartupLog(false);
  platform::LogLine("");

  const QByteArray content = testing_support::readFile(logPath());
  // Splitting at '\n' leaves the '\r' on each piece, so the endsWith checks below also prove the
  // CR LF ending.
  const QList<QByteArray> lines = content.split('\n');
  ASSERT_EQ(lines.size(), 4);  // three lines and the empty tail
  EXPECT_TRUE(lines[0].endsWith("] [renderer] primeira\r"));
  EXPECT_TRUE(lines[1].endsWith(QByteArray("] [renderer] caminho C:\\Usuários\\joão\r")));
  EXPECT_TRUE(lines[2].endsWith("] [renderer] \r"));
  // The real clock is used here, so only the century can be fixed.
  EXPECT_TRUE(lines[0].startsWith("[20"));
  EXPECT_EQ(lines[3], "");
}

TEST_F(StartupLogTest, SizeCapDeletesOnlyAboveTheLimit) {
  struct Case {
    const char* name;
    qint64 size;
    bool kept;
  };
  // The old file is in place before each open, and the reset at the end of a round makes the next
  // one open anew. 262144 bytes is 256 * 1024: that file is kept and appended to, and one byte
  // more makes the log start over.
  for (const Case& c :
       {Case{"exactly at the cap", 262144, true}, Case{"one above", 262145, false}}) {
    SCOPED_TRACE(c.name);
    dir_.write("Zunaro/renderer_log.txt", QByteArray(c.size, 'x'));
    platform::OpenStartupLog(false);
    platform::LogLine("novo");
    platform::ResetStartupLogForTesting();
    const QByteArray content = testing_support::readFile(logPath());
    EXPECT_EQ(content.startsWith("xxxx"), c.kept);
    EXPECT_TRUE(content.endsWith("] [renderer] novo\r\n"));
  }
}

TEST_F(StartupLogTest, FirstRunMakesTheWholeFolderPath) {
  // A fresh home has neither ~/.local nor ~/.local/share; the first start
  // must still leave its log.
  struct Case {
    const char* name;
    const char* home;                // relative to the temp folder
    std::optional<const char*> xdg;  // relative; nullopt: unset
    const char* expectedLog;         // relative
  };
  const Case cases[] = {
      {"fresh home, no XDG_DATA_HOME", "fresh", std::nullopt,
       "fresh/.local/share/Zunaro/renderer_log.txt"},
      {"XDG_DATA_HOME three levels missing", "h2", "x/y/z", "x/y/z/Zunaro/renderer_log.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString home = dir_.filePath(QString::fromUtf8(c.home));
    QDir().mkpath(home);
    ScopedEnv env("HOME", home.toUtf8());
    // The fixture has already set XDG_DATA_HOME, so the first case must unset it explicitly to
    // reach the fallback below HOME.
    env.set("XDG_DATA_HOME",
            c.xdg ? std::optional<QByteArray>(dir_.filePath(QString::fromUtf8(*c.xdg)).toUtf8())
                  : std::nullopt);
    platform::OpenStartupLog(false);
    platform::LogLine("primeira partida");
    platform::ResetStartupLogForTesting();
    const QString log = dir_.filePath(QString::fromUtf8(c.expectedLog));
    ASSERT_TRUE(QFile::exists(log));
    EXPECT_TRUE(testing_support::readFile(log).endsWith("] [renderer] primeira partida\r\n"));
    // The log's own folder stays private.
    EXPECT_EQ(
        QFileInfo(QFileInfo(log).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
        QFile::Permissions());
  }
}

TEST_F(StartupLogTest, NoFileWhenFolderCannotBeMade) {
  // The data folder is a plain file: no log, no crash, echo still possible.
  const QString blocker = dir_.write("blocker", "x");
  // Replaces the fixture's value, so the log folder would have to be made below a plain file.
  ScopedEnv env("XDG_DATA_HOME", blocker.toUtf8());
  platform::OpenStartupLog(false);
  platform::LogLine("sem arquivo");
  EXPECT_FALSE(QFile::exists(blocker + "/Zunaro/renderer_log.txt"));
}

TEST_F(StartupLogTest, NoFileWhenFolderValueIsTooLong) {
  // The last part alone has 300 characters, so the value is over the limit however short the
  // temporary path is.
  const QByteArray longValue = dir_.path().toUtf8() + "/" + QByteArray(300, 'a');
  QDir().mkpath(QString::fromUtf8(longValue));
  ScopedEnv env("XDG_DATA_HOME", longValue);
  platform::OpenStartupLog(false);
  platform::LogLine("x");
  EXPECT_FALSE(QFile::exists(QString::fromUtf8(longValue) + "/Zunaro/renderer_log.txt"));
}

}  // namespace
