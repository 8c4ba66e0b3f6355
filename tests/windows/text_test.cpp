// Wide text to UTF-8 and the command line as the host hands it over.
#include <string>
#include <vector>

#include "check.h"
#include "helpers.h"
#include "platform/text.h"
#include "support/wide_text_cases.h"

namespace {

WIN_TEST(WideToUtf8_TableOfCases) {
  for (const auto& c : testing_support::WideToUtf8Cases()) {
    CHECK_EQ_ROW(c.name, platform::WideToUtf8(c.in), c.out);
  }
}

WIN_TEST(CommandLineArgumentsUtf8_InOrderWithoutProgramPath) {
  // The test program itself, started as a child, prints what it received.
  const std::wstring program = (wintest::ProgramFolder() / L"windows_tests.exe").wstring();
  std::wstring line = L"\"" + program + L"\" --print-arguments plain \"with space\" S\u00e3o \"\" ";
  line += L"a\\\"b ";
  line += static_cast<wchar_t>(0xD800);  // not valid UTF-16 on its own
  line += L" \U0001F600 last";
  const wintest::ProcessResult run = wintest::RunProcess(line, 30000);
  REQUIRE(run.started);
  CHECK(!run.timedOut);
  CHECK_EQ(run.exitCode, 0ul);

  auto hex = [](const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out = "arg:";
    for (unsigned char c : s) {
      out.push_back(digits[c >> 4]);
      out.push_back(digits[c & 15]);
    }
    return out;
  };
  // The first argument is the child-mode switch; the rest keeps its order, and
  // the unconvertible one keeps its place as an empty string.
  const std::vector<std::string> expected = {
      "--print-arguments", "plain", "with space", "S\xc3\xa3o", "", "a\"b", "",
      "\xf0\x9f\x98\x80",  "last"};
  std::string want;
  for (const std::string& argument : expected) want += hex(argument) + "\n";
  want += "end\n";
  std::string got = run.output;
  // Console output of a child may come with CR LF line ends.
  std::string cleaned;
  for (char c : got) {
    if (c != '\r') cleaned.push_back(c);
  }
  CHECK_EQ(cleaned, want);
}

}  // namespace
