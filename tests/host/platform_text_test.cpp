/*
 * Feeds fixed inputs to the platform helpers for text conversion, command-line arguments, DPI
 * scaling and title bar themes, and compares the results with literal values. Text is mostly given
 * as escaped bytes or code units, so malformed input can be written exactly. The tests are
 * independent of each other except for the theme applier, a hook that is installed for one test
 * and must be reset there.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/text.h"
#include "platform/window.h"
#include "support/wide_text_cases.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(WideToUtf8, TableOfCases) {
  for (const auto& c : testing_support::WideToUtf8Cases()) {
    EXPECT_EQ(platform::WideToUtf8(c.in), c.out) << c.name;
  }
}

// The byte 0xff cannot occur in UTF-8. That argument becomes an empty string rather than being
// dropped, so later ones keep their positions: argc 5 gives four results.
TEST(CommandLine, ArgumentsInOrderWithoutProgramAndBadOnesEmpty) {
  char program[] = "zunaro_desktop";
  char first[] = "--flag";
  char accented[] = "caf\xc3\xa9";
  char invalid[] = "bad\xff";
  char last[] = "";
  char* argv[] = {program, first, accented, invalid, last, nullptr};
  const auto args = platform::CommandLineArgumentsUtf8(5, argv);
  EXPECT_EQ(args, (std::vector<std::string>{"--flag", "caf\xc3\xa9", "", ""}));

  char* only[] = {program, nullptr};
  EXPECT_TRUE(platform::CommandLineArgumentsUtf8(1, only).empty());
}

// The accepted string holds characters of one, two, three and four bytes.
TEST(Utf8, Validation) {
  EXPECT_TRUE(platform::IsValidUtf8(""));
  EXPECT_TRUE(platform::IsValidUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"));
  EXPECT_FALSE(platform::IsValidUtf8("\xc3"));              // truncated
  EXPECT_FALSE(platform::IsValidUtf8("\xc0\xaf"));          // overlong
  EXPECT_FALSE(platform::IsValidUtf8("\xed\xa0\x80"));      // surrogate
  EXPECT_FALSE(platform::IsValidUtf8("\xf4\x90\x80\x80"));  // above U+10FFFF
}

// One unpaired surrogate empties the whole result, even after good text. A NUL ends the input
// first, so a, NUL, 0xD800 gives "a" while a, 0xD800 gives "".
TEST(Utf16ToUtf8, SameRulesAsWideToUtf8OnWindows) {
  struct Case {
    const char* name;
    std::u16string in;
    std::string out;
  };
  const Case cases[] = {
      {"empty", u"", ""},
      {"ascii", u"skia", "skia"},
      {"two and three byte forms", u"\u00e3\u20ac", "\xc3\xa3\xe2\x82\xac"},
      {"surrogate pair", u"\U0001F600", "\xf0\x9f\x98\x80"},
      {"stops at NUL", std::u16string(u"ab\0c", 4), "ab"},
      {"NUL before a bad unit hides it", std::u16string{u'a', 0, 0xD800}, "a"},
      {"unpaired high surrogate at the end", std::u16string{u'a', 0xD800}, ""},
      {"high surrogate before a letter", std::u16string{0xD800, u'a'}, ""},
      {"lone low surrogate", std::u16string{u'a', 0xDC00, u'b'}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Utf16ToUtf8(c.in), c.out) << c.name;
}

TEST(ReplaceControlBytes, OnlyC0AndDel) {
  // The explicit length 10 keeps the embedded NUL and what follows it. Each control byte becomes
  // one question mark, so the length does not change.
  EXPECT_EQ(platform::ReplaceControlBytes(std::string("a\0b\r\n\t\x1f\x7f c", 10)), "a?b????? c");
  EXPECT_EQ(platform::ReplaceControlBytes("\x80\xff\xc3\xa3~"), "\x80\xff\xc3\xa3~");
}

// The expected values follow value * dpi / 96: at 120 dpi, 10 gives 12.5 and is cut to 12.
TEST(DpiScaling, TruncatesTowardZero) {
  struct Case {
    unsigned dpi;
    int x, w, h, sx, sw, sh;
  };
  for (const Case& c :
       {Case{96, 10, 1280, 720, 10, 1280, 720}, Case{144, 10, 1280, 720, 15, 1920, 1080},
        Case{120, 10, 1280, 720, 12, 1600, 900}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(platform::ScaleToPhysical(c.x, c.dpi), c.sx);
    EXPECT_EQ(platform::ScaleToPhysical(c.w, c.dpi), c.sw);
    EXPECT_EQ(platform::ScaleToPhysical(c.h, c.dpi), c.sh);
  }
}

// The window manager draws the title bar here: no message is a theme change
// and nothing is applied, whatever the window.
std::vector<void*> g_themed;
void RecordThemed(void* window) {
  g_themed.push_back(window);
}

TEST(TitleBarTheme, NoOpOutsideWindows) {
  const std::u16string area = u"ImmersiveColorSet";
  // The number is a pointer into area, so area has to live until the last call that receives it.
  const auto lparam = reinterpret_cast<std::intptr_t>(area.c_str());
  constexpr unsigned kSettingChange = 0x001A;
  constexpr unsigned kColorizationChanged = 0x0320;
  // Installed before the calls so that an unexpected theme change would land in g_themed.
  platform::SetTitleBarThemeApplierForTesting(RecordThemed);
  int window = 0;
  EXPECT_FALSE(platform::IsAppThemeChangeMessage(kSettingChange, lparam));
  EXPECT_FALSE(platform::IsAppThemeChangeMessage(kColorizationChanged, 0));
  EXPECT_FALSE(platform::FollowAppThemeChange(&window, kSettingChange, lparam));
  EXPECT_FALSE(platform::FollowAppThemeChange(&window, kColorizationChanged, 0));
  // The hook outlives this test, so it is cleared here.
  platform::SetTitleBarThemeApplierForTesting(nullptr);
  EXPECT_TRUE(g_themed.empty());
}

}  // namespace
