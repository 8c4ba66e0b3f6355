/*
 * Types into a real line edit with simulated keys, or calls a formatter directly, and compares the
 * resulting text and caret. Field tests first attach a mask or install a formatter list, then
 * type, because the state under test builds up from one key to the next. After an edit the digits
 * are regrouped from scratch, so one key can move several separators, and the caret has to follow
 * the digit it stood beside. An edit that cannot be accepted must leave both text and caret as
 * they were. The last test runs without a widget and hands before and after texts straight to the
 * CEP entry.
 */
#include <gtest/gtest.h>

#include "qt_print.h"
#include "widgets/kit/input_formatter_validator.h"
#include "utils/cep_entry.h"
#include "utils/cpf_cnpj_mask.h"
#include "utils/decimal_text_input_formatter.h"
#include "utils/document_mask_formatter.h"
#include "utils/mask.h"
#include "utils/phone_mask_brasil.h"

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string_view>

using namespace zunaro;

namespace {

// A shown field the tests type into.
class Typing : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no text, caret or attached mask carries
  // over.
  void SetUp() override { field.show(); }

  // Text and caret are checked together because a mask that rewrites the text must also place the
  // caret. The checks are non-fatal, so later steps still run, and `step` tells which one failed.
  void expectField(const QString& text, int cursor, const char* step) {
    EXPECT_EQ(field.text(), text) << step;
    EXPECT_EQ(field.cursorPosition(), cursor) << step;
  }

  QLineEdit field;
};

TEST(DocumentMask, MaskAndUnmask) {
  struct Case {
    const char* name;
    const char* text;
    const char* masked;
  };
  // Up to eleven digits are grouped 3-3-3-2, from twelve on 2-3-3-4-2. A separator appears only
  // once a digit follows it: twelve digits give "12.345.678/9012" with no dash yet. Characters
  // other than digits are dropped first, so already masked text comes out unchanged.
  const Case cases[] = {
      {"three digits", "123", "123"},
      {"four digits", "1234", "123.4"},
      {"full CPF", "12345678909", "123.456.789-09"},
      {"twelve digits turn CNPJ", "123456789012", "12.345.678/9012"},
      {"full CNPJ", "12345678000195", "12.345.678/0001-95"},
      {"masked input", "529.982.247-25", "529.982.247-25"},
      {"no digits", "abc", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DocumentMaskFormatter::mask(c.text), c.masked) << c.name;
  }
  EXPECT_EQ(DocumentMaskFormatter::unmask("12.345.678/0001-95"), "12345678000195");
  EXPECT_EQ(DocumentMaskFormatter::unmask("a1b2"), "12");
}

TEST_F(Typing, DocumentFormatterSwitchesAtTwelveAndRefusesFifteen) {
  installInputFormatters(&field, {std::make_shared<DocumentMaskFormatter>()});
  QTest::keyClicks(&field, "12345678901");
  expectField("123.456.789-01", 14, "eleven digits");
  // One more digit regroups everything: twelve digits plus three separators put the caret at 15.
  QTest::keyClick(&field, '2');
  expectField("12.345.678/9012", 15, "twelve digits");
  QTest::keyClicks(&field, "34");
  expectField("12.345.678/9012-34", 18, "fourteen digits");
  QTest::keyClick(&field, '5');
  expectField("12.345.678/9012-34", 18, "fifteenth digit refused");
  // A backspace must cost exactly one digit even where it meets a separator: fourteen digits less
  // three leaves eleven, which is the CPF grouping again.
  QTest::keyClick(&field, Qt::Key_Backspace);
  QTest::keyClick(&field, Qt::Key_Backspace);
  QTest::keyClick(&field, Qt::Key_Backspace);
  expectField("123.456.789-01", 14, "back to a CPF");
}

TEST_F(Typing, CpfCnpjMaskSwitchesBothWays) {
  CpfCnpjMask mask;
  attachMask(&field, mask);
  QTest::keyClicks(&field, "1234");
  expectField("123.4", 5, "separator put in with the fourth digit");
  QTest::keyClicks(&field, "5678901");
  expectField("123.456.789-01", 14, "eleven digits");
  // The mask swaps the pattern of its formatter as the digit count crosses eleven, so the pattern
  // is checked along with the text.
  EXPECT_EQ(mask.formatter()->pattern(), CpfCnpjMask::cpfPattern);
  QTest::keyClick(&field, '2');
  expectField("12.345.678/9012", 15, "twelfth digit switches to CNPJ");
  EXPECT_EQ(mask.formatter()->pattern(), CpfCnpjMask::cnpjPattern);
  EXPECT_EQ(mask.formatter()->getUnmaskedText(), "123456789012");
  QTest::keyClick(&field, Qt::Key_Backspace);
  expectField("123.456.789-01", 14, "deleting back to eleven returns to CPF");
  // Eleven digits are in the field, so "234" fills the CNPJ up to fourteen and only the "5" is
  // turned away.
  QTest::keyClicks(&field, "2345");
  expectField("12.345.678/9012-34", 18, "the fifteenth digit does not fit");
}

TEST_F(Typing, CpfCnpjMaskRefusesAFifteenthDigit) {
  CpfCnpjMask mask;
  attachMask(&field, mask);
  // The first eleven digits pass through the CPF pattern before the twelfth switches it, so a full
  // CNPJ can be typed without choosing a pattern first.
  QTest::keyClicks(&field, "12345678000195");
  expectField("12.345.678/0001-95", 18, "full CNPJ");
  QTest::keyClick(&field, '7');
  expectField("12.345.678/0001-95", 18, "fifteenth digit refused");
  EXPECT_EQ(mask.formatter()->pattern(), CpfCnpjMask::cnpjPattern);
}

TEST_F(Typing, PatternMaskPutsSeparatorsAsDigitsReachThem) {
  // Each "#" takes one digit; the other characters are separators the mask writes itself.
  Mask date(QStringLiteral("##/##/####"));
  attachMask(&field, date);
  QTest::keyClicks(&field, "25");
  expectField("25", 2, "no separator before the next digit");
  // The caret goes from 2 to 4 on one key, past both the inserted "/" and the new digit.
  QTest::keyClick(&field, '1');
  expectField("25/1", 4, "separator put in");
  // The "x" is dropped without stopping the keys after it: 25, 1 and then 2, 2024 make up the
  // eight digits.
  QTest::keyClicks(&field, "2x2024");
  expectField("25/12/2024", 10, "letter dropped");
  QTest::keyClick(&field, '9');
  expectField("25/12/2024", 10, "digit beyond the pattern refused");
  EXPECT_EQ(date.formatter()->getUnmaskedText(), "25122024");
}

TEST_F(Typing, PatternMaskCaretInTheMiddle) {
  Mask date(QStringLiteral("##/##/####"));
  attachMask(&field, date);
  QTest::keyClicks(&field, "2512");
  field.setCursorPosition(3);  // after the first "/"
  // The field holds "25/12". A 9 after the "/" makes the digits 25912, regrouped as "25/91/2",
  // with the caret right after the 9.
  QTest::keyClick(&field, '9');
  expectField("25/91/2", 4, "digit inserted where the caret stood");
  QTest::keyClick(&field, 'a');
  expectField("25/91/2", 4, "letter neither kept nor moving the caret");
}

TEST_F(Typing, PatternMaskBackspaceAndDeleteOverSeparators) {
  Mask date(QStringLiteral("##/##/####"));
  attachMask(&field, date);
  QTest::keyClicks(&field, "25122024");
  field.setCursorPosition(3);  // right after the first "/"
  // Removing only the "/" would change no digit and the mask would put it straight back, so the
  // key would seem dead. The 5 goes instead: 2122024 becomes "21/22/024", caret after the
  // remaining 2.
  QTest::keyClick(&field, Qt::Key_Backspace);
  expectField("21/22/024", 1, "backspace over a separator takes the digit before it");

  field.setText(QString());
  QTest::keyClicks(&field, "25122024");
  field.setCursorPosition(2);  // right before the first "/"
  // The mirror case: the 1 behind the "/" goes, the digits become 2522024 and the caret stays at
  // 2.
  QTest::keyClick(&field, Qt::Key_Delete);
  expectField("25/22/024", 2, "delete over a separator takes the digit after it");

  QTest::keyClick(&field, Qt::Key_End);
  QTest::keyClick(&field, Qt::Key_Backspace);
  expectField("25/22/02", 8, "backspace at the end takes the last digit");
}

TEST_F(Typing, PatternMaskPasteAndSelectionReplace) {
  Mask phone(QStringLiteral("(##) #####-####"));
  attachMask(&field, phone);
  QTest::keyClicks(&field, "119876");
  field.setCursorPosition(2);  // after "(1"
  // The field holds "(11) 9876". Putting 2 and 3 after the first 1 gives 12319876; the pasted dash
  // is dropped. The caret belongs after the third digit, which is position 6 in "(12) 3".
  field.insert(QStringLiteral("2-3"));
  expectField("(12) 31987-6", 6, "pasted digits land at the caret, caret after them");
  // The three selected characters are "12)", but only the two digits count as replaced: 5 followed
  // by 319876 gives "(53) 19876".
  field.setSelection(1, 3);  // "12"
  QTest::keyClick(&field, '5');
  expectField("(53) 19876", 2, "typing over a selection replaces its digits");
  field.setCursorPosition(4);
  // Seven digits are in and the pattern holds eleven, so nine more cannot fit. The paste is not
  // cut down to the four that would.
  field.insert(QStringLiteral("123456789"));
  expectField("(53) 19876", 4, "a paste that overflows the pattern is refused whole");
}

TEST_F(Typing, RefusedEditKeepsTheCaretWhereItWas) {
  installInputFormatters(&field, {std::make_shared<DocumentMaskFormatter>()});
  QTest::keyClicks(&field, "12345678000195");
  // With the caret away from the end, a caret left one step on or thrown to the end by the refusal
  // would show up here; at the end of the text it could go unnoticed.
  field.setCursorPosition(5);
  QTest::keyClick(&field, '9');
  expectField("12.345.678/0001-95", 5, "fifteenth digit refused in the middle");
}

TEST_F(Typing, PatternMaskFormatsTextSetByTheProgram) {
  Mask phone(QStringLiteral("(##) #####-####"));
  attachMask(&field, phone);
  // setText() does not come from the keyboard, yet it has to pass through the mask too.
  field.setText(QStringLiteral("11987654321"));
  EXPECT_EQ(field.text(), "(11) 98765-4321");
  // Clearing must leave an empty field, without a stray "(", and keep the mask attached for the
  // next key.
  field.clear();
  QTest::keyClicks(&field, "1");
  expectField("(1", 2, "leading separator comes with the first digit");
}

TEST_F(Typing, PatternMaskFormatsTextAlreadyInTheField) {
  field.setText(QStringLiteral("12345678"));
  Mask cep(QStringLiteral("#####-###"));
  // Attaching formats the text the field already has, without waiting for an edit.
  attachMask(&field, cep);
  EXPECT_EQ(field.text(), "12345-678");
}

TEST(PhoneMaskBrasil, Display) {
  struct Case {
    const char* name;
    const char* text;
    const char* shown;
  };
  // Only ten or eleven digits get the mask, counted after other characters are dropped. Other
  // lengths come back as bare digits, so "abc" gives an empty string.
  const Case cases[] = {
      {"eleven digits: mobile", "11987654321", "(11) 98765-4321"},
      {"ten digits: landline", "1133334444", "(11) 3333-4444"},
      {"nine digits stay bare", "987654321", "987654321"},
      {"already formatted", "(11) 98765-4321", "(11) 98765-4321"},
      {"twelve digits stay bare", "551133334444", "551133334444"},
      {"no digits", "abc", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhoneMaskBrasil::format(c.text), c.shown) << c.name;
  }
}

TEST_F(Typing, DecimalInput) {
  installInputFormatters(&field, {std::make_shared<DecimalTextInputFormatter>()});
  QTest::keyClicks(&field, "12,34");
  expectField("12.34", 5, "comma becomes a point");
  QTest::keyClick(&field, '5');
  expectField("12.34", 5, "third decimal refused");
  field.clear();
  // The second "." is refused on its own key, after which the 3 still lands as the second decimal:
  // "1.2" becomes "1.23".
  QTest::keyClicks(&field, "1.2.3");
  expectField("1.23", 4, "second separator refused");
  field.clear();
  QTest::keyClicks(&field, ",");
  expectField(".", 1, "lone comma");
  field.clear();
  QTest::keyClicks(&field, "7a");
  expectField("7", 1, "letter refused");
  // Accepted text must not send the caret to the end: a 3 typed before the 7 leaves it at 1.
  field.setCursorPosition(0);
  QTest::keyClick(&field, '3');
  expectField("37", 1, "caret stays where typed");
}

TEST(DecimalFormatter, RefusalsGiveTheOldValue) {
  DecimalTextInputFormatter f;
  const TextEditValue old{"12.3", 4};
  // A refusal returns the old value with its caret, 4 here, not the caret of the proposed text.
  // Three decimals and a second separator are refused, while emptying the field is accepted.
  EXPECT_EQ(f.formatEditUpdate(old, {"12,345", 6}), old);
  EXPECT_EQ(f.formatEditUpdate(old, {"1.2.3", 5}), old);
  EXPECT_EQ(f.formatEditUpdate(old, {"", 0}), (TextEditValue{"", 0}));
  EXPECT_EQ(f.formatEditUpdate(old, {"12,34", 5}), (TextEditValue{"12.34", 5}));
}

// A CEP field's edits, key by key at the end of the field: "<" is a
// backspace, "^" deletes the character at the mask's "-" (the sixth).
TEST(CepEntry, ShowsTheMaskAndSendsWhatWasTyped) {
  // `shown` is the field's text after the keys, `sent` the value handed out, and `edited` whether
  // the keys changed that value. The value keeps a dash only if one was given or typed. For
  // "<<<<4", "01001-000" shrinks to "01001" after three keys, the dash going with its last digit,
  // then to "0100", and the 4 makes "01004".
  const struct {
    const char* what;
    const char* given;
    const char* keys;
    const char* shown;
    const char* sent;
    bool edited;
  } cases[] = {
      {"typed without the dash", "", "01001000", "01001-000", "01001000", true},
      {"typed with the dash", "", "01001-000", "01001-000", "01001-000", true},
      {"letters are not taken", "", "0a1b0c01000", "01001-000", "01001000", true},
      {"a ninth digit is not taken", "", "0100100099", "01001-000", "01001000", true},
      {"a dash before any digit after it", "", "01001-", "01001", "01001-", true},
      {"given without the dash, untouched", "01001000", "", "01001-000", "01001000", false},
      {"given with blanks, untouched", " 01001000 ", "", "01001-000", " 01001000 ", false},
      {"given with the dash, untouched", "01001-000", "", "01001-000", "01001-000", false},
      {"given bare, last digit taken back", "01001000", "<", "01001-00", "0100100", true},
      {"given bare, retyped", "01001000", "<<<<4", "01004", "01004", true},
      {"the digits after the dash gone, the dash too", "01001-000", "<<<", "01001", "01001", true},
      {"the mask's dash removed: nothing typed changes", "01001000", "^", "01001-000", "01001000",
       false},
      {"the mask's dash removed over a typed one: that one goes", "01001-000", "^", "01001-000",
       "01001000", true},
      {"seven digits given show as given, then take the mask", "1001000", "0", "10010-000",
       "10010000", true},
  };
  for (const auto& c : cases) {
    CepEntry entry;
    entry.reset(QString::fromLatin1(c.given), QStringLiteral("BR"));
    QString shown = entry.shownText();
    for (const char key : std::string_view(c.keys)) {
      // `after` is what a plain line edit would hold following the key, before any masking. Index
      // 5 is the "-" in "01001-000".
      QString after = shown;
      if (key == '<') {
        after.chop(1);
      } else if (key == '^') {
        after.remove(5, 1);
      } else {
        after.append(QLatin1Char(key));
      }
      // edit() gets both texts so it can tell what the key changed, and its result is the starting
      // text for the next key.
      shown = entry.edit(shown, after);
    }
    EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.what;
    EXPECT_EQ(entry.sent(), QString::fromLatin1(c.sent)) << c.what;
    EXPECT_EQ(entry.edited(), c.edited) << c.what;
  }
  // Typed in the middle, the digits move and the typed text follows.
  CepEntry entry;
  entry.reset(QStringLiteral("01001000"), QStringLiteral("BR"));
  // The fifth digit is removed, so the 0 behind the dash moves up: 0100000 shows as "01000-00".
  // Inserting a 2 next gives 01002000.
  EXPECT_EQ(entry.edit(QStringLiteral("01001-000"), QStringLiteral("0100-000")),
            QStringLiteral("01000-00"));
  EXPECT_EQ(entry.edit(QStringLiteral("01000-00"), QStringLiteral("010020-00")),
            QStringLiteral("01002-000"));
  EXPECT_EQ(entry.sent(), QStringLiteral("01002000"));
  // Another country's code shows as given.
  EXPECT_EQ(CepEntry::shown(QStringLiteral("1000001"), QStringLiteral("PT")),
            QStringLiteral("1000001"));
  // With no country the mask applies just as it does for "BR".
  EXPECT_EQ(CepEntry::shown(QStringLiteral("01001000"), QString()), QStringLiteral("01001-000"));
}

}  // namespace
