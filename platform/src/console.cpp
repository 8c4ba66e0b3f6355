/*
 * Finds or makes a console to echo to, sets up and ends COM on the calling thread, and turns the
 * command line into UTF-8 arguments without the program name. Windows and the other systems have
 * separate bodies, picked at compile time; outside Windows the COM calls do nothing.
 */
#include "platform/console.h"

#include <cstdio>
#include <iostream>

#include "platform/text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

namespace {

void CreateDebugConsole() {
  if (::AllocConsole() == 0) return;
  FILE* unused = nullptr;
  if (::freopen_s(&unused, "CONOUT$", "w", stdout) != 0) {
    ::_dup2(::_fileno(stdout), 1);
  }
  if (::freopen_s(&unused, "CONOUT$", "w", stderr) != 0) {
    ::_dup2(::_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio(true);
}

}  // namespace

bool AttachOrCreateConsole() {
  if (::AttachConsole(ATTACH_PARENT_PROCESS) != 0) return true;
  if (::IsDebuggerPresent() != 0) {
    CreateDebugConsole();
    return true;
  }
  return false;
}

void InitializeCom() {
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}
void UninitializeCom() {
  ::CoUninitialize();
}

// The parameters are ignored on Windows: the wide command line is split again, because the narrow
// argv is in the ANSI code page and may already have lost characters.
std::vector<std::string> CommandLineArgumentsUtf8(int, char**) {
  std::vector<std::string> out;
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (argv == nullptr) return out;
  for (int i = 1; i < count; ++i) out.push_back(WideToUtf8(argv[i]));
  ::LocalFree(argv);
  return out;
}

#else

bool AttachOrCreateConsole() {
  // A terminal, a pipe or a file on standard output is a console to echo to;
  // a program started from a desktop launcher usually has none of these.
  struct stat st {};
  if (::fstat(STDOUT_FILENO, &st) != 0) return false;
  return ::isatty(STDOUT_FILENO) != 0 || S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode);
}

void InitializeCom() {}
void UninitializeCom() {}

std::vector<std::string> CommandLineArgumentsUtf8(int argc, char** argv) {
  std::vector<std::string> out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] != nullptr ? argv[i] : "";
    // Invalid text becomes an empty argument instead of being dropped, so the arguments after it
    // keep their positions.
    out.push_back(IsValidUtf8(arg) ? arg : std::string());
  }
  return out;
}

#endif

}  // namespace platform
