/*
 * Finds the per-user and shared data folders and the folder of the running program. The Windows
 * half reads wide-character system calls and converts to UTF-8; the other half reads XDG variables
 * and falls back to fixed places. An empty string means the folder could not be found, so callers
 * must test for it before joining a name to it.
 */
#include "platform/folders.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#include <climits>
#endif

namespace platform {

std::string GetEnv(const char* name) {
#ifdef _WIN32
  wchar_t wname[128];
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, name, -1, wname, 128);
  if (n == 0) return {};
  // This size counts the terminating null, while the second call answers the length without it, so
  // the later resize drops the extra character.
  const DWORD size = ::GetEnvironmentVariableW(wname, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD got = ::GetEnvironmentVariableW(wname, value.data(), size);
  value.resize(got);
  const int bytes =
      ::WideCharToMultiByte(CP_UTF8, 0, value.c_str(), -1, nullptr, 0, nullptr, nullptr);
  // The byte count includes the null as well: 1 means empty text, and the string is made one
  // shorter.
  if (bytes <= 1) return {};
  std::string out(static_cast<size_t>(bytes - 1), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, value.c_str(), -1, out.data(), bytes, nullptr, nullptr);
  return out;
#else
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
#endif
}

#ifdef _WIN32

std::string LocalAppDataFolder() {
  return GetEnv("LOCALAPPDATA");
}
std::string AppDataFolder() {
  return GetEnv("APPDATA");
}
std::string ProgramDataFolder() {
  return GetEnv("PROGRAMDATA");
}

std::string ExecutableFolder() {
  wchar_t path[MAX_PATH * 4];
  const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  // A result equal to the buffer size means the path was cut short, so it is refused rather than
  // used as a wrong folder.
  if (n == 0 || n >= MAX_PATH * 4) return {};
  std::wstring full(path, n);
  const auto slash = full.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  full.resize(slash);
  const int bytes =
      ::WideCharToMultiByte(CP_UTF8, 0, full.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string out(static_cast<size_t>(bytes - 1), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, full.c_str(), -1, out.data(), bytes, nullptr, nullptr);
  return out;
}

#else

namespace {

std::string HomeSubfolder(const char* sub) {
  const std::string home = GetEnv("HOME");
  // Without this check a missing HOME would give "/.config" at the root of the file system.
  if (home.empty()) return {};
  return home + sub;
}

}  // namespace

std::string LocalAppDataFolder() {
  const std::string xdg = GetEnv("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg;
  return HomeSubfolder("/.local/share");
}

std::string AppDataFolder() {
  const std::string xdg = GetEnv("XDG_CONFIG_HOME");
  if (!xdg.empty()) return xdg;
  return HomeSubfolder("/.config");
}

std::string ProgramDataFolder() {
  const std::string dirs = GetEnv("XDG_CONFIG_DIRS");
  // "/a:/b" gives "/a". Without a colon, find answers npos and substr keeps the whole value; an
  // unset variable or a leading colon gives an empty first entry and so the default.
  const std::string first = dirs.substr(0, dirs.find(':'));
  return first.empty() ? std::string("/etc/xdg") : first;
}

std::string ExecutableFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating null, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string full(path, static_cast<size_t>(n));
  const auto slash = full.find_last_of('/');
  if (slash == std::string::npos) return {};
  // For "/app" the slash is at 0; keeping one character gives "/" instead of an empty string,
  // which would mean failure.
  full.resize(slash == 0 ? 1 : slash);
  return full;
}

#endif

}  // namespace platform
