#include "platform/temp_files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// When this process started, near enough: when this library was loaded.
const fs::file_time_type kStarted = fs::file_time_type::clock::now();

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// A UTF-8 path as the file system takes it (on Windows a narrow text would
// be read in the local code page).
fs::path pathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The files of `folder` named `prefix`… and unchanged since before this
// process started and for ten minutes.
std::vector<fs::path> staleCandidates(const std::string& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  // A file closed but still wanted by a running older build has no holder
  // to show for it: only what was left alone for a while goes.
  const fs::file_time_type settled = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  // Compared in the system's own form: other files' names may not convert.
  const fs::path::string_type start = pathOf(prefix).native();
  std::error_code ec;
  for (fs::directory_iterator it(pathOf(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path::string_type name = it->path().filename().native();
    if (name.compare(0, start.size(), start) != 0) continue;
    std::error_code statEc;
    if (!it->is_regular_file(statEc) || statEc) continue;
    const fs::file_time_type changed = it->last_write_time(statEc);
    if (statEc || changed >= kStarted || changed > settled) continue;
    found.push_back(it->path());
  }
  return found;
}

#ifdef _WIN32

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring out(size_t(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), size);
  return out;
}

#else

// The files any process of this user has open, as /proc shows them.
std::set<std::string> filesHeldOpen() {
  std::set<std::string> held;
  std::error_code ec;
  for (fs::directory_iterator process("/proc", ec), end; !ec && process != end;
       process.increment(ec)) {
    const std::string pid = process->path().filename().string();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code fdEc;
    for (fs::directory_iterator fd(process->path() / "fd", fdEc), fdEnd; !fdEc && fd != fdEnd;
         fd.increment(fdEc)) {
      std::error_code linkEc;
      const fs::path target = fs::read_symlink(fd->path(), linkEc);
      if (!linkEc) held.insert(target.string());
    }
  }
  return held;
}

#endif

}  // namespace

#ifdef _WIN32

PrivateTempFile OpenPrivateTempFile(const std::string& folder, const std::string& prefix,
                                    std::string* error) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    const unsigned long long stamp = static_cast<unsigned long long>(GetTickCount64()) ^
                                     (GetCurrentProcessId() * 2654435761ull) ^
                                     (static_cast<unsigned long long>(attempt) << 40);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%llx", stamp);
    const std::string path = folder + "\\" + prefix + suffix;
    // Shared for reading and deleting, so a reader can open it again.
    const HANDLE handle =
        CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      setError(error, "CreateFileW falhou: " + std::to_string(GetLastError()));
      return {};
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (fd < 0) {
      CloseHandle(handle);
      setError(error, "_open_osfhandle falhou");
      return {};
    }
    return {fd, path};
  }
  setError(error, "nenhum nome livre");
  return {};
}

int ReopenForReading(const PrivateTempFile& file) {
  const HANDLE handle = CreateFileW(wide(file.path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) CloseHandle(handle);
  return fd;
}

int SweepStaleTempFiles(const std::string& folder, const std::string& prefix) {
  int removed = 0;
  // A file some process holds open without sharing its deletion cannot be
  // deleted; one opened to be deleted on close goes with its holder anyway.
  for (const fs::path& path : staleCandidates(folder, prefix)) {
    if (DeleteFileW(path.wstring().c_str())) ++removed;
  }
  return removed;
}

#else

PrivateTempFile OpenPrivateTempFile(const std::string& folder, const std::string& prefix,
                                    std::string* error) {
  int fd = -1;
#ifdef O_TMPFILE
  fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
  if (fd < 0) {
    // A file system without unnamed files: a name, removed at once.
    std::string pattern = folder + "/" + prefix + "XXXXXX";
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
      setError(error, std::strerror(errno));
      return {};
    }
    ::unlink(pattern.c_str());
  }
  return {fd, "/proc/self/fd/" + std::to_string(fd)};
}

int ReopenForReading(const PrivateTempFile& file) {
  if (file.fd < 0) return -1;
  return ::open(("/proc/self/fd/" + std::to_string(file.fd)).c_str(), O_RDONLY | O_CLOEXEC);
}

int SweepStaleTempFiles(const std::string& folder, const std::string& prefix) {
  const std::vector<fs::path> candidates = staleCandidates(folder, prefix);
  if (candidates.empty()) return 0;
  const std::set<std::string> held = filesHeldOpen();
  int removed = 0;
  for (const fs::path& path : candidates) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(path, ec);
    if (ec || held.count(canonical.string()) > 0) continue;
    if (fs::remove(path, ec) && !ec) ++removed;
  }
  return removed;
}

#endif

}  // namespace platform
