/*
 * Checks money texts in three ways: formatting numbers and typed decimals, turning a formatted
 * amount back into a plain number, and typing into a line edit that has the mask installed. The
 * currency symbol comes from a living CompanyCurrencySymbol object, or from the default locale
 * when there is none or it gives no usable symbol. CurrencyMask sets that locale for each test,
 * and CurrencyTyping adds the field and sends it real key events. The last test has several symbol
 * readers alive at once.
 */
#include <gtest/gtest.h>

#include "qt_print.h"
#include "widgets/kit/input_formatter_validator.h"
#include "utils/currency_input_mask.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>
#include <optional>

using zunaro::CompanyCurrencySymbol;
using zunaro::CurrencyInputMask;

namespace {

// Written as a code so that it cannot be mistaken for the plain space, which would not compare
// equal.
const QString nbsp(QChar(0x00A0));

// Money in pt_BR unless a test says otherwise; the company symbol comes
// from the reader this test puts in force.
class CurrencyMask : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
  // The default locale belongs to the whole process, so it is put back for the tests that follow.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  void setCompanySymbol(std::optional<QString> symbol) {
    // On a second call the new reader is built before the old one is destroyed. For a moment both
    // are alive, and removing the older must leave the newer in force.
    company = std::make_unique<CompanyCurrencySymbol>([symbol] { return symbol; });
  }

  std::unique_ptr<CompanyCurrencySymbol> company;
};

TEST_F(CurrencyMask, FormatDouble) {
  setCompanySymbol(QStringLiteral("R$"));
  struct Case {
    const char* name;
    double value;
    bool removeSpace;
    std::optional<QString> symbol;
    QString expected;
  };
  // Amounts are rounded to two decimals: 1234567.891 ends in ,89. -0.001 rounds to zero and loses
  // its sign. 0.125 is exact in binary, so it is a true tie, and it goes up to 0,13. The minus
  // sign stands before the symbol, and a blank override counts as none.
  const Case cases[] = {
      {"grouping and no-break space", 1234.5, false, std::nullopt, "R$" + nbsp + "1.234,50"},
      {"without spaces", 1234.5, true, std::nullopt, "R$1.234,50"},
      {"symbol override", 1234.5, false, QStringLiteral("US$"), "US$" + nbsp + "1.234,50"},
      {"override trimmed", 1234.5, false, QStringLiteral(" US$ "), "US$" + nbsp + "1.234,50"},
      {"blank override uses the company", 1234.5, false, QStringLiteral("  "),
       "R$" + nbsp + "1.234,50"},
      {"zero", 0.0, false, std::nullopt, "R$" + nbsp + "0,00"},
      {"millions", 1234567.891, false, std::nullopt, "R$" + nbsp + "1.234.567,89"},
      {"negative", -3.0, false, std::nullopt, "-R$" + nbsp + "3,00"},
      {"negative rounding to zero has no sign", -0.001, false, std::nullopt, "R$" + nbsp + "0,00"},
      {"half cent rounds up in the text", 0.125, false, std::nullopt, "R$" + nbsp + "0,13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrencyInputMask::formatDouble(c.value, c.removeSpace, c.symbol), c.expected)
        << c.name;
  }
}

TEST_F(CurrencyMask, CompanySymbolTrimmedOrLocaleFallback) {
  setCompanySymbol(QStringLiteral(" US$ "));
  EXPECT_EQ(CurrencyInputMask::getCurrencySymbol(), "US$");
  EXPECT_EQ(CurrencyInputMask::formatDouble(2), "US$" + nbsp + "2,00");
  // A symbol made of spaces counts as missing, just like no value at all in the case below.
  setCompanySymbol(QStringLiteral("   "));
  EXPECT_EQ(CurrencyInputMask::getCurrencySymbol(), "R$");
  setCompanySymbol(std::nullopt);
  EXPECT_EQ(CurrencyInputMask::getCurrencySymbol(), "R$");
}

TEST_F(CurrencyMask, NoCompanyUsesTheLocaleSymbolAndPattern) {
  // No reader has been set in this test, so symbol, separators and spacing all come from the
  // default locale.
  EXPECT_EQ(CurrencyInputMask::formatDouble(1234.5), "R$" + nbsp + "1.234,50");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(CurrencyInputMask::formatDouble(1234.5), "$1,234.50");
  // Reading back follows the locale too: here the comma groups thousands and is dropped, while the
  // point marks the decimals.
  EXPECT_EQ(CurrencyInputMask::unformat("$1,234.50"), "1234.50");
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(CurrencyInputMask::formatDouble(1234.5), "R$" + nbsp + "1.234,50")
      << "the C locale formats as pt_BR";
}

TEST_F(CurrencyMask, FormatReadsPlainDecimalTexts) {
  setCompanySymbol(QStringLiteral("R$"));
  struct Case {
    const char* name;
    const char* text;
    QString expected;
  };
  // When both separators occur, the last one marks the decimals, so "1.234,56" and "1,234.56" give
  // the same amount. Texts without a number become zero instead of failing.
  const Case cases[] = {
      {"decimal comma", "12,5", "R$" + nbsp + "12,50"},
      {"decimal point", "12.5", "R$" + nbsp + "12,50"},
      {"letters", "abc", "R$" + nbsp + "0,00"},
      {"empty", "", "R$" + nbsp + "0,00"},
      {"negative", "-3", "-R$" + nbsp + "3,00"},
      {"both separators, comma last", "1.234,56", "R$" + nbsp + "1.234,56"},
      {"both separators, point last", "1,234.56", "R$" + nbsp + "1.234,56"},
      {"a formatted amount", "R$ 1.234,56", "R$" + nbsp + "1.234,56"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrencyInputMask::format(QString::fromUtf8(c.text)), c.expected) << c.name;
  }
  EXPECT_EQ(CurrencyInputMask::format("12,5", true), "R$12,50");
}

TEST_F(CurrencyMask, UnformatGivesThePlainNumber) {
  setCompanySymbol(QStringLiteral("R$"));
  struct Case {
    const char* name;
    QString text;
    const char* expected;
  };
  // The result always uses a decimal point and keeps both decimals, so "-R$ 5,00" gives "-5.00".
  // Texts without digits give "0". A symbol other than the company's is removed as well.
  const Case cases[] = {
      {"formatted amount", "R$" + nbsp + "1.234,56", "1234.56"},
      {"plain spaces", "R$ 1.234,56", "1234.56"},
      {"empty", "", "0"},
      {"spaces", "   ", "0"},
      {"lone minus", "-", "0"},
      {"negative", "-R$ 5,00", "-5.00"},
      {"euro sign", QString::fromUtf8("€ 3,50"), "3.50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrencyInputMask::unformat(c.text), c.expected) << c.name;
  }
  for (double v : {0.0, 0.05, 12.5, 1234.56, 98765432.1}) {
    // Exact equality is right here: the values have at most two decimals, so the text loses
    // nothing and parses back to the same double.
    EXPECT_EQ(CurrencyInputMask::unformat(CurrencyInputMask::formatDouble(v)).toDouble(), v) << v;
  }
}

// Typing into a real field, as a user does.
class CurrencyTyping : public CurrencyMask {
 protected:
  void SetUp() override {
    // The base set-up comes first, so the Brazilian locale is in place before the mask handles any
    // text.
    CurrencyMask::SetUp();
    setCompanySymbol(QStringLiteral("R$"));
    zunaro::installInputFormatters(&field, {std::make_shared<CurrencyInputMask>()});
    field.show();
  }
  QString money(const char* number) const { return "R$" + nbsp + QString::fromUtf8(number); }

  QLineEdit field;
};

TEST_F(CurrencyTyping, DigitsFillFromTheRight) {
  // The digits typed so far are read as cents: after 5, 0 and 1 the amount is 501 cents, shown as
  // 5,01. The sixth digit brings the first thousands point.
  const char* expected[] = {"0,05", "0,50", "5,01", "50,12", "501,23", "5.012,34"};
  const char* keys = "501234";
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(&field, keys[i]);
    EXPECT_EQ(field.text(), money(expected[i])) << "after key " << i;
    // The next digit goes in at the caret, so the caret has to return to the end each time the
    // text is rewritten.
    EXPECT_EQ(field.cursorPosition(), field.text().size()) << "caret at the end after key " << i;
  }
}

TEST_F(CurrencyTyping, BackspaceShiftsBackAndLettersAreIgnored) {
  QTest::keyClicks(&field, "123");
  EXPECT_EQ(field.text(), money("1,23"));
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), money("0,12"));
  QTest::keyClicks(&field, "a");
  EXPECT_EQ(field.text(), money("0,12"));
  EXPECT_EQ(field.cursorPosition(), field.text().size());
  QTest::keyClick(&field, Qt::Key_Backspace);
  QTest::keyClick(&field, Qt::Key_Backspace);
  // From 0,12 one Backspace gives 0,01 and the next 0,00. Deleting digit by digit stops at a zero
  // amount and does not empty the field.
  EXPECT_EQ(field.text(), money("0,00"));
}

TEST_F(CurrencyTyping, PasteKeepsOnlyDigits) {
  // The whole text arrives in a single edit, as with a paste. The letter is dropped and 123 cents
  // remain.
  field.insert(QStringLiteral("12a3"));
  EXPECT_EQ(field.text(), money("1,23"));
  EXPECT_EQ(field.cursorPosition(), field.text().size());
}

TEST_F(CurrencyTyping, EmptiedFieldStaysEmpty) {
  QTest::keyClicks(&field, "42");
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_Delete);
  // Deleting the whole selection leaves no text at all, not a formatted zero.
  EXPECT_EQ(field.text(), "");
}

TEST_F(CurrencyTyping, TooManyDigitsAreRefusedWithoutLosingTheAmount) {
  QTest::keyClicks(&field, "123456789012345");
  const QString full = field.text();
  // Fifteen digits still fit. The sixteenth must change neither the text nor the caret, rather
  // than push out a digit already typed.
  EXPECT_EQ(full, money("1.234.567.890.123,45"));
  QTest::keyClick(&field, '6');
  EXPECT_EQ(field.text(), full);
  EXPECT_EQ(field.cursorPosition(), full.size());
}

TEST_F(CurrencyTyping, SignalsSeeOnlyFormattedText) {
  QStringList seen;
  QObject::connect(&field, &QLineEdit::textChanged, [&](const QString& t) { seen << t; });
  QTest::keyClicks(&field, "7");
  // The loop below would pass on an empty list, so at least one signal is required first.
  ASSERT_FALSE(seen.isEmpty());
  // A raw "7" must not show even for a moment, because listeners would take it for seven units
  // instead of seven cents.
  for (const QString& t : seen) EXPECT_EQ(t, money("0,07"));
}

}  // namespace

namespace {

TEST_F(CurrencyMask, TheNewestLiveReaderIsInForce) {
  EXPECT_EQ(CurrencyInputMask::getCurrencySymbol(), "R$") << "the locale's own";
  {
    const CompanyCurrencySymbol older([] { return std::optional<QString>("US$"); });
    EXPECT_EQ(CurrencyInputMask::getCurrencySymbol(), "US$");
    // Held by pointer so that the test can end this reader while the older one is still alive.
    auto newer = std::make_unique<CompanyCurrencySymbol>(
        [] { return std::optional<QString>(QStringLiteral("€")); });
    EXPECT_EQ(CurrencyInputMask::getCurrencySymbol(), "€");
    newer.reset();
    // With the newer reader gone, the older one takes over again.
    EXPECT_EQ(CurrencyInputMask::getCurrencySymbol(), "US$");
  }
  EXPECT_EQ(CurrencyInputMask::getCurrencySymbol(), "R$");
}

}  // namespace
