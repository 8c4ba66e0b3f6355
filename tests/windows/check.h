/*
 * Tests register themselves before main runs: WIN_TEST defines a static Registrar whose
 * constructor appends the name and body to the list behind Registry(). The runner then calls the
 * bodies one after another, and failed checks reach it through ReportFailure. A body that returns
 * normally may still have failed, so the outcome lies in what was reported, not in how the body
 * ended. REQUIRE reports first and then throws Abort, which the runner has to catch.
 */
#pragma once

// A very small test framework for the Windows programs that run under wine:
// no Qt and no GoogleTest in the cross build. Register with WIN_TEST, check
// with CHECK / CHECK_EQ (a failed check marks the test failed and goes on),
// REQUIRE stops the test.

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace wintest {

struct TestCase {
  const char* name;
  std::function<void()> body;
};

// A function instead of a global list, because Registrars in different source files are
// constructed in no fixed order and the first one needs a list that already exists.
std::vector<TestCase>& Registry();
void ReportFailure(const char* file, int line, const std::string& what);

struct Registrar {
  Registrar(const char* name, std::function<void()> body) {
    Registry().push_back({name, std::move(body)});
  }
};

// Thrown by REQUIRE to leave the current test.
struct Abort {};

// Types other than std::string and bool must have an operator<< for streams, or the check using
// them does not compile.
template <typename T>
std::string Show(const T& value) {
  std::ostringstream out;
  if constexpr (std::is_same_v<T, std::string>) {
    out << '"';
    // Unsigned, so that a byte above 0x7F gives a table index from 0 to 15 and not a negative one.
    for (unsigned char c : value) {
      // A backslash is escaped too: it prints as \x5C, and a UTF-8 "é" as \xC3\xA9, so a printed
      // \x is never literal text.
      if (c >= 0x20 && c < 0x7F && c != '\\') {
        out << c;
      } else {
        static const char* digits = "0123456789ABCDEF";
        out << "\\x" << digits[c >> 4] << digits[c & 15];
      }
    }
    out << '"';
  } else if constexpr (std::is_same_v<T, bool>) {
    out << (value ? "true" : "false");
  } else {
    out << value;
  }
  return out.str();
}

}  // namespace wintest

// Two steps, so that an argument which is itself a macro is expanded before ## pastes it.
#define WINTEST_CONCAT2(a, b) a##b
#define WINTEST_CONCAT(a, b) WINTEST_CONCAT2(a, b)

// The name is pasted into two identifiers, so it must be unique within its source file. The
// function is declared first because the Registrar takes its address before the body, which
// follows the macro.
#define WIN_TEST(name)                                                                            \
  static void WINTEST_CONCAT(test_, name)();                                                      \
  static const wintest::Registrar WINTEST_CONCAT(registrar_, name)(#name,                         \
                                                                   &WINTEST_CONCAT(test_, name)); \
  static void WINTEST_CONCAT(test_, name)()

#define CHECK(cond)                                                              \
  do {                                                                           \
    if (!(cond)) wintest::ReportFailure(__FILE__, __LINE__, "CHECK(" #cond ")"); \
  } while (false)

// Each operand is evaluated once and bound to a reference, which keeps a temporary alive for both
// the comparison and the message.
#define CHECK_EQ(actual, expected)                                            \
  do {                                                                        \
    const auto& wintest_a = (actual);                                         \
    const auto& wintest_e = (expected);                                       \
    if (!(wintest_a == wintest_e)) {                                          \
      wintest::ReportFailure(__FILE__, __LINE__,                              \
                             std::string(#actual " == " #expected ": got ") + \
                                 wintest::Show(wintest_a) + ", expected " +   \
                                 wintest::Show(wintest_e));                   \
    }                                                                         \
  } while (false)

// A check inside a table: says which row failed.
#define CHECK_EQ_ROW(row, actual, expected)                                     \
  do {                                                                          \
    const auto& wintest_a = (actual);                                           \
    const auto& wintest_e = (expected);                                         \
    if (!(wintest_a == wintest_e)) {                                            \
      wintest::ReportFailure(__FILE__, __LINE__,                                \
                             std::string("[") + (row) + "] " #actual ": got " + \
                                 wintest::Show(wintest_a) + ", expected " +     \
                                 wintest::Show(wintest_e));                     \
    }                                                                           \
  } while (false)

// The throw unwinds the test, so its local TempDir and ScopedEnv objects still clean up. Use it on
// the test's own thread only: an Abort leaving another thread's function would end the process.
#define REQUIRE(cond)                                                   \
  do {                                                                  \
    if (!(cond)) {                                                      \
      wintest::ReportFailure(__FILE__, __LINE__, "REQUIRE(" #cond ")"); \
      throw wintest::Abort{};                                           \
    }                                                                   \
  } while (false)
