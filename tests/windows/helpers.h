#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace wintest {

// A fresh folder under the temporary folder, removed with its content.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Sets (or with nothing, removes) an environment variable for the scope; child
// processes started meanwhile inherit it.
class ScopedEnv {
 public:
  ScopedEnv(const wchar_t* name, std::optional<std::wstring> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::wstring name_;
  std::optional<std::wstring> old_;
};

struct ProcessResult {
  bool started{false};
  bool timedOut{false};
  DWORD exitCode{};
  std::string output;  // standard output and error
};

// Runs a command line, collects its output; ends it after the deadline.
ProcessResult RunProcess(const std::wstring& commandLine, DWORD timeoutMs);

// Starts a command line without waiting; the caller owns the handles. With
// an output handle, the child's standard output and error go there.
std::optional<PROCESS_INFORMATION> StartProcess(const std::wstring& commandLine,
                                                HANDLE output = nullptr);

// Collects what a child writes into a pipe, on a thread of its own.
class OutputCollector {
 public:
  OutputCollector();
  ~OutputCollector();
  OutputCollector(const OutputCollector&) = delete;
  OutputCollector& operator=(const OutputCollector&) = delete;
  // The end to hand to the child; closed here once the child has started.
  HANDLE childEnd() const { return writeEnd_; }
  void childStarted();
  // Waits for the child's end of the pipe to close and answers everything read.
  std::string finish();

 private:
  HANDLE readEnd_{nullptr};
  HANDLE writeEnd_{nullptr};
  std::string output_;
  std::thread reader_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// Polls until the condition holds or the deadline passes.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// The folder of the test program (the other programs are built beside it).
std::filesystem::path ProgramFolder();

// Child mode of the command-line test: prints every argument, as its UTF-8
// bytes in hexadecimal, one per line, then "end".
int PrintArgumentsForParent();

}  // namespace wintest
