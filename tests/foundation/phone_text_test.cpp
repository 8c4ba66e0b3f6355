// Phone numbers shown one way on every screen.
#include <gtest/gtest.h>

#include "foundation/qt_print.h"
#include "utils/phone/phone_text.h"

namespace {

using zunaro::PhoneText;

// The country may come from the ISO code, the dialling code, the number's own prefix or nowhere;
// each of these rows must still end in the national form.
TEST(PhoneText, ShowsBrazilianNumbersInTheNationalForm) {
  struct Case {
    const char* what;
    const char* phone;
    const char* iso;
    const char* dial;
    const char* shown;
  };
  // Eleven digits split 2-5-4 and ten split 2-4-4. A leading 55 is dropped as the country code
  // from the thirteen digits 5511987654321, but stays as the area code in the eleven digits
  // 55987654321. Nine digits have no area code to bracket, so they stay bare.
  const Case cases[] = {
      {"bare mobile digits", "11987654321", "BR", "+55", "(11) 98765-4321"},
      {"bare landline digits", "1133334444", "BR", "+55", "(11) 3333-4444"},
      {"dialling code beside the digits", "11987654321", "", "+55", "(11) 98765-4321"},
      {"international form", "+5511987654321", "", "", "(11) 98765-4321"},
      {"international form with blanks", "+55 11 98765-4321", "BR", "+55", "(11) 98765-4321"},
      {"country code glued in front", "5511987654321", "BR", "+55", "(11) 98765-4321"},
      {"already laid out", "(11) 98765-4321", "", "+55", "(11) 98765-4321"},
      {"laid out as typed", "11 98765-4321", "BR", "", "(11) 98765-4321"},
      {"no country at all counts as Brazilian", "11987654321", "", "", "(11) 98765-4321"},
      {"a number that starts with 55", "55987654321", "BR", "+55", "(55) 98765-4321"},
      {"too short stays bare", "987654321", "BR", "+55", "987654321"},
      {"nothing", "", "BR", "+55", ""},
      {"no digits", "  -  ", "BR", "+55", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhoneText::display(QString::fromUtf8(c.phone), QString::fromUtf8(c.iso),
                                 QString::fromUtf8(c.dial)),
              QString::fromUtf8(c.shown))
        << c.what;
  }
}

// Outside Brazil the digits are not regrouped.
TEST(PhoneText, ShowsOtherNumbersAfterTheirDiallingCode) {
  EXPECT_EQ(
      PhoneText::display(QStringLiteral("912345678"), QStringLiteral("PT"), QStringLiteral("+351")),
      QStringLiteral("+351 912345678"));
  // A number that already begins with a plus is shown as it came, with neither country nor
  // dialling code given.
  EXPECT_EQ(PhoneText::display(QStringLiteral("+5491123456789")), QStringLiteral("+5491123456789"));
  // The ISO code alone adds no prefix: without a dialling code the digits stay bare.
  EXPECT_EQ(PhoneText::display(QStringLiteral("912345678"), QStringLiteral("PT")),
            QStringLiteral("912345678"));
}

// The bracket opens with the first digit and closes only when a third arrives. The dash follows
// the fourth local digit until the eleventh digit moves it: 1198765 shows (11) 9876-5. Twelve
// digits fit no layout and are shown bare.
TEST(PhoneText, BrazilianDigitsTakeTheNationalFormWhileTyped) {
  const struct {
    const char* digits;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"1", "(1"},
      {"11", "(11"},
      {"119", "(11) 9"},
      {"1198765", "(11) 9876-5"},
      {"1133334444", "(11) 3333-4444"},
      {"11987654321", "(11) 98765-4321"},
      {"119876543210", "119876543210"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PhoneText::typing(QStringLiteral("BR"), QString::fromUtf8(c.digits)),
              QString::fromUtf8(c.shown))
        << c.digits;
  }
}

// An edit of a laid-out Brazilian number, as the field sees it: the text
// before and the text after a key, before the layout is put back.
TEST(PhoneText, AnEditOfALaidOutNumberKeepsTheDigitsAndTheLayout) {
  // When an edit removes only a layout mark, the digits before and after are equal, so the digit
  // in front of the mark goes instead. Taking the dash out of (11) 98765-4321 drops the 5 and
  // leaves 1198764321, shown as (11) 9876-4321. With no digit in front, as with the opening
  // bracket, nothing is lost. The last row starts from fifteen digits, and a sixteenth is refused
  // by giving the earlier text back.
  const struct {
    const char* what;
    const char* before;
    const char* after;
    const char* shown;
  } cases[] = {
      {"a digit typed at the end", "(11) 9876-543", "(11) 9876-5432", "(11) 9876-5432"},
      {"the eleventh digit moves the dash", "(11) 9876-5432", "(11) 9876-54321", "(11) 98765-4321"},
      {"a digit typed in the middle", "(11) 9876-5432", "(11) 98176-5432", "(11) 98176-5432"},
      {"a digit deleted in the middle", "(11) 98765-4321", "(11) 9865-4321", "(11) 9865-4321"},
      {"backspace on the dash takes the digit before it", "(11) 98765-4321", "(11) 987654321",
       "(11) 9876-4321"},
      {"backspace on the blank after the area code", "(11) 9876", "(11)9876", "(19) 876"},
      {"backspace on the bracket takes the first area digit", "(11) 9876", "(11 9876", "(19) 876"},
      {"the last digit deleted leaves the bracket open", "(11) 9", "(11) ", "(11"},
      {"the only digit deleted empties it", "(1", "(", ""},
      {"the opening bracket alone deleted changes nothing", "(11) 9876", "11) 9876", "(11) 9876"},
      {"a comma typed in the middle is dropped", "(11) 9876-5432", "(11) 98,76-5432",
       "(11) 9876-5432"},
      {"a letter typed is dropped", "(11", "(11a", "(11"},
      {"a whole selection replaced by a digit", "(11) 98765-4321", "2", "(2"},
      {"pasted laid-out digits", "", "11 98765-4321", "(11) 98765-4321"},
      {"digits past the most a phone has keep the text", "119876543210123", "1198765432101234",
       "119876543210123"},
  };
  for (const auto& c : cases) {
    // The country comes first, then the text before the key and the text after it; swapping the
    // last two would turn a deletion into an insertion.
    EXPECT_EQ(PhoneText::edited(QStringLiteral("BR"), QString::fromUtf8(c.before),
                                QString::fromUtf8(c.after)),
              QString::fromUtf8(c.shown))
        << c.what;
  }
}

}  // namespace
