/*
 * Writes timestamped lines to a log file in the user's local data folder and, on request, to
 * standard output. OpenStartupLog is called first: it sets the echo flag, prepares the folder,
 * drops a log that has grown too large and opens the stream for appending. LogLine then stamps
 * each message with the local time and sends it to whichever outputs are on. Both outputs are held
 * in file-level variables, and trouble with the file is not reported: the log simply stays off.
 */
#include "platform/startup_log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/folders.h"

#ifdef _WIN32
#include <share.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <cerrno>
#include <ctime>
#endif

namespace platform {
namespace {

bool g_echo = false;
// Null means no log file: not opened yet, failed to open, or reset by a test.
std::FILE* g_stream = nullptr;

}  // namespace

// Pads the fields with zeros so that lines have equal width and sort by time as plain text:
// millisecond 7 is written as ".007".
std::string FormatLogTimestamp(const LocalTime& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                t.hour, t.minute, t.second, t.millisecond);
  return buffer;
}

// Returns the line without a line end, since LogLine adds a different one for each output.
std::string FormatLogLine(const LocalTime& t, std::string_view message) {
  std::string line = "[" + FormatLogTimestamp(t) + "] [renderer] ";
  line.append(message);
  return line;
}

LocalTime CurrentLocalTime() {
  LocalTime t;
#ifdef _WIN32
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  t = {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
#else
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  std::tm tm{};
  const time_t seconds = tv.tv_sec;
  ::localtime_r(&seconds, &tm);
  // std::tm counts years from 1900 and months from 0, so both are shifted to calendar values.
  // Microseconds are cut, not rounded: 987654 becomes 987.
  t = {tm.tm_year + 1900,
       tm.tm_mon + 1,
       tm.tm_mday,
       tm.tm_hour,
       tm.tm_min,
       tm.tm_sec,
       static_cast<int>(tv.tv_usec / 1000)};
#endif
  return t;
}

// Builds the log folder's path without touching the disk. An empty or overlong base gives an empty
// result, which the non-Windows OpenStartupLog takes as "no log file".
std::string StartupLogFolder(std::string_view localAppData) {
  if (localAppData.empty() || localAppData.size() >= kLocalAppDataMaxChars) return {};
  std::string folder(localAppData);
  folder += kPathSeparator;
  folder += "Zunaro";
  return folder;
}

#ifdef _WIN32

void OpenStartupLog(bool echo) {
  g_echo = echo;
  wchar_t value[260];
  const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", value, 260);
  // 0 means that the variable is unset or empty. When the buffer is too small the call returns the
  // size needed, so 260 or more means that `value` holds no usable text.
  if (length == 0 || length >= 260) return;
  std::wstring folder = std::wstring(value, length) + L"\\Zunaro";
  // The whole path: a profile whose local folder was never made still logs.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(folder), ignored);
  const std::wstring path = folder + L"\\renderer_log.txt";
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    // Joins the two 32-bit halves, so a file of 4 GiB or more is not taken for a small one: high 1
    // and low 0 give 4294967296.
    const unsigned long long size =
        (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size > kStartupLogMaxBytes) ::DeleteFileW(path.c_str());
  }
  // Opened after the size check, so a deleted log starts afresh while a smaller one is continued.
  // _SH_DENYNO lets other processes open the file meanwhile, and without buffering a crash does
  // not lose lines already written.
  g_stream = ::_wfsopen(path.c_str(), L"a", _SH_DENYNO);
  if (g_stream != nullptr) std::setvbuf(g_stream, nullptr, _IONBF, 0);
}

#else

void OpenStartupLog(bool echo) {
  g_echo = echo;
  const std::string folder = StartupLogFolder(LocalAppDataFolder());
  if (folder.empty()) return;
  // On a fresh home ~/.local/share does not exist yet: make the parents with
  // the usual mode and the log's own folder private. Failures are ignored:
  // the open below tells.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ignored);
  ::mkdir(folder.c_str(), 0700);
  const std::string path = folder + "/" + kStartupLogFileName;
  struct stat st {};
  // A log that does not exist yet fails stat and is simply created by the open below.
  if (::stat(path.c_str(), &st) == 0 &&
      static_cast<std::uint64_t>(st.st_size) > kStartupLogMaxBytes) {
    ::unlink(path.c_str());
  }
  g_stream = std::fopen(path.c_str(), "a");
  if (g_stream != nullptr) std::setvbuf(g_stream, nullptr, _IONBF, 0);
}

#endif

// Can be called before OpenStartupLog or after it failed: with the echo off and no stream, the
// line is dropped.
void LogLine(std::string_view message) {
  const std::string line = FormatLogLine(CurrentLocalTime(), message);
  if (g_echo) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (g_stream != nullptr) {
#ifdef _WIN32
    // Text mode turns "\n" into CR LF.
    std::fprintf(g_stream, "%s\n", line.c_str());
#else
    // Writes CR LF by hand, because no text mode translates here; the file thus has the same line
    // ends as on Windows.
    std::fwrite(line.data(), 1, line.size(), g_stream);
    std::fputs("\r\n", g_stream);
#endif
    std::fflush(g_stream);
  }
}

void ResetStartupLogForTesting() {
  if (g_stream != nullptr) std::fclose(g_stream);
  g_stream = nullptr;
  g_echo = false;
}

}  // namespace platform
