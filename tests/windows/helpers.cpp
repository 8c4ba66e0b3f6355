/*
 * Gives the tests scoped folders and environment variables, file access and child processes with
 * captured output. RunProcess ties the process parts together: a collector opens a pipe,
 * StartProcess hands its write end to the child, and a reader thread gathers the output while the
 * caller waits. This process must close its own write end after the start, or the reader never
 * sees the end of the pipe.
 */
#include "helpers.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/console.h"

namespace wintest {

TempDir::TempDir() {
  wchar_t base[MAX_PATH + 1];
  ::GetTempPathW(MAX_PATH + 1, base);
  static int counter = 0;
  // Process id and counter keep folders apart between parallel runs and within one run. Leftovers
  // of an earlier process with the same id are removed first.
  path_ =
      std::filesystem::path(base) / (L"zunaro-test-" + std::to_wstring(::GetCurrentProcessId()) +
                                     L"-" + std::to_wstring(++counter));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code form is used because an exception from a destructor would end the program, for
  // example when a file is still open.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScopedEnv::ScopedEnv(const wchar_t* name, std::optional<std::wstring> value) : name_(name) {
  // This call counts the terminating null and the next one does not: for "abc" they return 4 and
  // 3, and the resize drops the extra character. A result of 0 means the variable is not set, so
  // old_ stays empty and the destructor removes it.
  const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size > 0) {
    std::wstring old(size, L'\0');
    old.resize(::GetEnvironmentVariableW(name, old.data(), size));
    old_ = old;
  }
  ::SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
}

ScopedEnv::~ScopedEnv() {
  ::SetEnvironmentVariableW(name_.c_str(), old_ ? old_->c_str() : nullptr);
}

std::optional<PROCESS_INFORMATION> StartProcess(const std::wstring& commandLine, HANDLE output) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring line = commandLine;
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, output != nullptr ? TRUE : FALSE, 0,
                       nullptr, nullptr, &startup, &process) == 0) {
    return std::nullopt;
  }
  return process;
}

OutputCollector::OutputCollector() {
  // Both ends are created inheritable, then the read end loses that flag so the child receives
  // only the write end.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // Without a pipe the handles stay null and no thread starts; finish() then returns an empty
  // string.
  if (::CreatePipe(&readEnd_, &writeEnd_, &inherit, 0) == 0) return;
  ::SetHandleInformation(readEnd_, HANDLE_FLAG_INHERIT, 0);
  reader_ = std::thread([this] {
    char buffer[4096];
    DWORD got = 0;
    // ReadFile blocks until data arrives and fails once the last write handle is closed, which
    // ends the thread.
    while (::ReadFile(readEnd_, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
      output_.append(buffer, got);
    }
  });
}

OutputCollector::~OutputCollector() {
  finish();
}

void OutputCollector::childStarted() {
  if (writeEnd_ != nullptr) ::CloseHandle(writeEnd_);
  writeEnd_ = nullptr;
}

// The order matters: close the write end, let the reader drain the pipe, then close the read end.
// output_ is read only after the join, so it needs no lock. A second call, as from the destructor,
// finds nothing left to do.
std::string OutputCollector::finish() {
  childStarted();
  if (reader_.joinable()) reader_.join();
  if (readEnd_ != nullptr) ::CloseHandle(readEnd_);
  readEnd_ = nullptr;
  return output_;
}

ProcessResult RunProcess(const std::wstring& commandLine, DWORD timeoutMs) {
  ProcessResult result;
  OutputCollector output;
  std::optional<PROCESS_INFORMATION> process = StartProcess(commandLine, output.childEnd());
  output.childStarted();
  if (!process) return result;
  result.started = true;
  // After a timeout the child is ended and waited for, so its exit code is final and its handles
  // are closed before the output is collected.
  if (::WaitForSingleObject(process->hProcess, timeoutMs) != WAIT_OBJECT_0) {
    result.timedOut = true;
    ::TerminateProcess(process->hProcess, 99);
    ::WaitForSingleObject(process->hProcess, INFINITE);
  }
  result.output = output.finish();
  ::GetExitCodeProcess(process->hProcess, &result.exitCode);
  ::CloseHandle(process->hProcess);
  ::CloseHandle(process->hThread);
  return result;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  // The condition is tested before the clock, so it runs at least once even with a timeout of 0.
  const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
  while (!condition()) {
    if (::GetTickCount64() > deadline) return false;
    ::Sleep(20);
  }
  return true;
}

std::filesystem::path ProgramFolder() {
  wchar_t path[MAX_PATH * 4];
  const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  return std::filesystem::path(std::wstring(path, n)).parent_path();
}

// Hexadecimal keeps spaces, line breaks and non-ASCII bytes intact on one line: "a b" becomes
// arg:612062. The closing "end" shows the parent that the list is complete.
int PrintArgumentsForParent() {
  static const char* digits = "0123456789abcdef";
  for (const std::string& argument : platform::CommandLineArgumentsUtf8(0, nullptr)) {
    std::string hex;
    for (unsigned char c : argument) {
      hex.push_back(digits[c >> 4]);
      hex.push_back(digits[c & 15]);
    }
    std::printf("arg:%s\n", hex.c_str());
  }
  std::printf("end\n");
  return 0;
}

}  // namespace wintest
