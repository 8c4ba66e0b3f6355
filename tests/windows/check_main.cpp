/*
 * Runs the registered tests in order on one thread and turns their outcome into the exit code.
 * Before each body the shared failure flag is cleared, ReportFailure sets it, and the loop reads
 * it afterwards to count the test. Static registration has filled the list by the time main
 * starts.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "check.h"
#include "helpers.h"

namespace wintest {
namespace {

bool g_currentFailed = false;

}  // namespace

std::vector<TestCase>& Registry() {
  static std::vector<TestCase> tests;
  return tests;
}

void ReportFailure(const char* file, int line, const std::string& what) {
  g_currentFailed = true;
  const char* base = std::strrchr(file, '/');
  std::printf("    %s:%d: %s\n", base != nullptr ? base + 1 : file, line, what.c_str());
}

}  // namespace wintest

// windows_tests [name-substring]   runs the tests (all, or those matching)
// windows_tests --print-arguments  child mode used by the command-line test
int main(int argc, char** argv) {
  // Binary stdout: lines end in LF only, so the closing line reads cleanly.
  _setmode(_fileno(stdout), _O_BINARY);
  // Decided before anything is printed, so the parent reads nothing but the argument lines.
  if (argc >= 2 && std::strcmp(argv[1], "--print-arguments") == 0) {
    return wintest::PrintArgumentsForParent();
  }
  const char* filter = argc >= 2 ? argv[1] : nullptr;

  int passed = 0;
  int failed = 0;
  for (const wintest::TestCase& test : wintest::Registry()) {
    if (filter != nullptr && std::strstr(test.name, filter) == nullptr) continue;
    wintest::g_currentFailed = false;
    const ULONGLONG startedAt = ::GetTickCount64();
    std::printf("[ RUN  ] %s\n", test.name);
    std::fflush(stdout);
    try {
      // Abort is swallowed because REQUIRE has already reported. A std::exception is reported
      // here, which also marks the test failed.
      test.body();
    } catch (const wintest::Abort&) {
    } catch (const std::exception& e) {
      wintest::ReportFailure(__FILE__, __LINE__, std::string("exception: ") + e.what());
    }
    std::printf("[ %s ] %s (%llu ms)\n", wintest::g_currentFailed ? "FAIL" : " OK ", test.name,
                ::GetTickCount64() - startedAt);
    ++(wintest::g_currentFailed ? failed : passed);
    std::fflush(stdout);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  std::fflush(stdout);
  // A filter that matches nothing gives 0 passed and 0 failed and still exits with 1, so a
  // mistyped name does not look like success.
  return failed == 0 && passed > 0 ? 0 : 1;
}
