// The start-up log on Windows: %LOCALAPPDATA%\Zunaro\renderer_log.txt.
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "check.h"
#include "helpers.h"
#include "platform/startup_log.h"

namespace {

namespace fs = std::filesystem;

// "[2025-03-07 09:05:02.047] [renderer] " with digits where the pattern has 9.
bool HasStampedPrefix(const std::string& line) {
  // 37 characters in all: 25 for the bracketed stamp, then " [renderer] ". The tests below cut
  // messages at 37, so a change here has to be made there too.
  const std::string pattern = "[9999-99-99 99:99:99.999] [renderer] ";
  // Guards the indexing in the loop. A line of exactly 37 characters passes, because a message may
  // be empty.
  if (line.size() < pattern.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // isdigit is undefined for negative values, which a plain char from UTF-8 text can hold, hence
    // the cast.
    const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    if (pattern[i] == '9' ? !digit : line[i] != pattern[i]) return false;
  }
  return true;
}

// Returns the lines without their ends. allCrLf turns false on a bare LF or an unfinished last
// line. Empty content gives no lines and leaves it true, so callers must check the line count as
// well.
std::vector<std::string> SplitCrLf(const std::string& content, bool* allCrLf) {
  std::vector<std::string> lines;
  *allCrLf = true;
  size_t start = 0;
  while (start < content.size()) {
    const size_t lf = content.find('\n', start);
    if (lf == std::string::npos) {
      *allCrLf = false;
      lines.push_back(content.substr(start));
      break;
    }
    if (lf == start || content[lf - 1] != '\r') *allCrLf = false;
    // For "ab\r\n" the LF is at 3, so the length is 3 - 0 - 1 = 2 and "ab" remains. An LF right at
    // the start has nothing before it to drop.
    lines.push_back(content.substr(start, lf - start - (lf > start ? 1 : 0)));
    start = lf + 1;
  }
  return lines;
}

// One run of the program as the log sees it. The destructor body runs before env is destroyed, so
// the log is reset while LOCALAPPDATA still has this run's value.
struct LogRun {
  explicit LogRun(const fs::path& localAppData) : env(L"LOCALAPPDATA", localAppData.wstring()) {}
  ~LogRun() { platform::ResetStartupLogForTesting(); }
  wintest::ScopedEnv env;
};

fs::path LogFile(const fs::path& localAppData) {
  return localAppData / L"Zunaro" / L"renderer_log.txt";
}

WIN_TEST(StartupLog_CrLfLinesWithTimeAndTag_AppendedAcrossRuns) {
  wintest::TempDir dir;
  {
    LogRun run(dir.path());
    platform::OpenStartupLog(false);
    platform::LogLine("primeira");
    platform::LogLine("caminho C:\\Usu\xc3\xa1rios\\jo\xc3\xa3o");
  }
  {
    // The same folder again after a reset: this run has to add to the first one's file, which
    // gives three lines in total.
    LogRun run(dir.path());
    platform::OpenStartupLog(false);
    // An empty message must still produce a full stamped line.
    platform::LogLine("");
  }
  const std::string content = wintest::ReadBytes(LogFile(dir.path()));
  bool allCrLf = false;
  const std::vector<std::string> lines = SplitCrLf(content, &allCrLf);
  CHECK(allCrLf);
  CHECK(content.rfind("\xEF\xBB\xBF", 0) != 0);  // no byte-order mark
  // The loop below indexes three entries, so a wrong count has to stop the test here.
  REQUIRE(lines.size() == 3);
  const char* expectedMessages[] = {"primeira", "caminho C:\\Usu\xc3\xa1rios\\jo\xc3\xa3o", ""};
  for (size_t i = 0; i < 3; ++i) {
    CHECK(HasStampedPrefix(lines[i]));
    // substr throws when the position lies past the end; the min turns a line that is too short
    // into an empty message instead.
    CHECK_EQ_ROW(expectedMessages[i], lines[i].substr(std::min<size_t>(lines[i].size(), 37)),
                 std::string(expectedMessages[i]));
  }
}

WIN_TEST(StartupLog_SizeCapDeletesOnlyAboveTheLimit) {
  struct Case {
    const char* name;
    size_t size;
    bool kept;
  };
  for (const Case& c : {Case{"exactly 262144 bytes is appended to", 262144, true},
                        Case{"262145 bytes starts a new file", 262145, false}}) {
    wintest::TempDir dir;
    // The filler has no line end, so the new line follows the last x directly and "xxxx" at the
    // start tells whether the old content survived.
    wintest::WriteBytes(LogFile(dir.path()), std::string(c.size, 'x'));
    {
      LogRun run(dir.path());
      platform::OpenStartupLog(false);
      platform::LogLine("novo");
    }
    const std::string content = wintest::ReadBytes(LogFile(dir.path()));
    CHECK_EQ_ROW(c.name, content.rfind("xxxx", 0) == 0, c.kept);
    // 37 for the prefix, 4 for "novo", 2 for CR LF: 43 bytes in a new file, 262144 + 43 = 262187
    // in a kept one.
    CHECK_EQ_ROW(c.name, content.size(), (c.kept ? c.size : 0) + 37 + 4 + 2);
  }
}

WIN_TEST(StartupLog_LocalAppDataOf259CharactersIsUsed_260IsNot) {
  wintest::TempDir dir;
  struct Case {
    const char* name;
    size_t length;
    bool used;
  };
  for (const Case& c : {Case{"259 characters", 259, true}, Case{"260 characters", 260, false}}) {
    std::wstring value = dir.path().wstring() + L"\\";
    // Pads the last folder name so that the whole path has exactly the wanted length. The
    // temporary path must be shorter than that, since the subtraction is unsigned.
    value.append(c.length - value.size(), L'd');
    REQUIRE(value.size() == c.length);
    std::error_code error;
    // The folder exists in both cases, which leaves the length as the only difference between
    // them.
    fs::create_directories(value, error);
    REQUIRE(!error);
    {
      LogRun run(value);
      platform::OpenStartupLog(false);
      platform::LogLine("linha");
    }
    CHECK_EQ_ROW(c.name, fs::exists(LogFile(value)), c.used);
    // A rejected path must not leave an empty Zunaro folder behind either.
    CHECK_EQ_ROW(c.name, fs::exists(fs::path(value) / L"Zunaro"), c.used);
  }
}

WIN_TEST(StartupLog_WithoutLocalAppDataThereIsNoFileAndNoFailure) {
  wintest::ScopedEnv unset(L"LOCALAPPDATA", std::nullopt);
  platform::OpenStartupLog(false);
  platform::LogLine("sem arquivo");
  // There is no LogRun here to do the reset, because the variable is removed rather than set.
  platform::ResetStartupLogForTesting();
  // Reaching this line is the check: nothing is reported and nothing fails.
}

WIN_TEST(StartupLog_SharedWhileOpen) {
  // Another program may read and write the file while the log holds it.
  wintest::TempDir dir;
  LogRun run(dir.path());
  platform::OpenStartupLog(false);
  platform::LogLine("aberto");
  // Windows checks sharing both ways: the write access asked for here needs the log's own handle
  // to share writing, and the share flags here must allow the access the log already holds.
  HANDLE other = ::CreateFileW(LogFile(dir.path()).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  CHECK(other != INVALID_HANDLE_VALUE);
  if (other != INVALID_HANDLE_VALUE) ::CloseHandle(other);
}

}  // namespace
