#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The host's start-up log: "[<local time>] [renderer] <message>" lines,
// CR LF terminated, appended to renderer_log.txt in the Zunaro folder of the
// local application data, and echoed to standard output when a console is
// there. Opened once; every line is on disk when LogLine returns.

inline constexpr std::uint64_t kStartupLogMaxBytes = 262144;
inline constexpr const char* kStartupLogFileName = "renderer_log.txt";
// The Windows buffer for LOCALAPPDATA holds 260 wide characters; a value that
// does not fit leaves the run without a log file. The same rule holds here.
inline constexpr size_t kLocalAppDataMaxChars = 260;

struct LocalTime {
  int year{}, month{}, day{}, hour{}, minute{}, second{}, millisecond{};
};

// "2025-03-07 09:05:02.047"
std::string FormatLogTimestamp(const LocalTime& t);
// "[<stamp>] [renderer] " + message (no line end)
std::string FormatLogLine(const LocalTime& t, std::string_view message);
LocalTime CurrentLocalTime();

// Where the log goes for a given local-application-data value; empty when the
// value is empty or too long (no log file for this run).
std::string StartupLogFolder(std::string_view localAppData);

void OpenStartupLog(bool echo);
void LogLine(std::string_view message);

// Closes the stream and forgets the echo flag, so tests can open it again.
void ResetStartupLogForTesting();

}  // namespace platform
