// Phone numbers as the company screens take them: the international form
// sent to the server, numbers read back, and the field as a user types and
// pastes into it.
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "utils/phone/phone_numbers.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/phone_number_field.h"

namespace {

using zunaro::PhoneNumberField;
using zunaro::PhoneNumbers;

// Layout characters and the trunk zero must not reach the server: "(11) 3456-7890" gives
// +551134567890, and the Argentinian number gives +541123456789 with or without its leading zero.
// Where there are no digits or no dial code the result is an empty string, not a bare code.
TEST(PhoneNumbersForCompanies, InternationalFormOfNationalDigits) {
  const struct {
    const char* name;
    const char* iso;
    const char* digits;
    const char* expected;
  } rows[] = {
      {"Brazilian mobile", "BR", "41999998888", "+5541999998888"},
      {"Brazilian landline typed with its layout", "BR", "(11) 3456-7890", "+551134567890"},
      {"Argentinian Buenos Aires number", "AR", "1123456789", "+541123456789"},
      {"Argentinian with the trunk zero", "AR", "01123456789", "+541123456789"},
      {"Uruguayan mobile", "UY", "94123456", "+59894123456"},
      {"no digits", "BR", "abc", ""},
      {"a country without a code", "ZZ", "12345678", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(PhoneNumbers::e164(QString::fromLatin1(row.iso), QString::fromLatin1(row.digits)),
              QString::fromLatin1(row.expected))
        << row.name;
  }
}

// The default country counts only for text without an international prefix. "+5541999998888" reads
// as BR although the default is AR, and a leading 00 works like the plus, while "1123456789" has
// no prefix and takes AR from the default.
TEST(PhoneNumbersForCompanies, ReadsStoredNumbersUnderADefaultCountry) {
  const struct {
    const char* name;
    const char* text;
    const char* defaultIso;
    const char* iso;  // "" when it does not parse
    const char* national;
  } rows[] = {
      {"international Brazilian", "+5541999998888", "AR", "BR", "41999998888"},
      {"international Argentinian mobile", "+54 9 11 2345-6789", "BR", "AR", "91123456789"},
      {"double zero for plus", "005541999998888", "AR", "BR", "41999998888"},
      {"national under the default", "11912345678", "BR", "BR", "11912345678"},
      {"national under another default", "1123456789", "AR", "AR", "1123456789"},
      {"letters only", "telefone", "BR", "", ""},
      {"an unassigned code", "+999123456789", "BR", "", ""},
  };
  for (const auto& row : rows) {
    const auto parsed =
        PhoneNumbers::parse(QString::fromUtf8(row.text), QString::fromLatin1(row.defaultIso));
    // An empty iso marks a row that must be refused; going on to the next row keeps the optional
    // from being read while it is empty.
    if (*row.iso == '\0') {
      EXPECT_FALSE(parsed.has_value()) << row.name;
      continue;
    }
    ASSERT_TRUE(parsed.has_value()) << row.name;
    EXPECT_EQ(parsed->iso, QString::fromLatin1(row.iso)) << row.name;
    EXPECT_EQ(parsed->national, QString::fromLatin1(row.national)) << row.name;
  }
}

// The plain layout has no brackets, "41 99999-8888", while the field tests below expect "(41)
// 99999-8888" in the line edit. The two expectations differ on purpose of place, so a change to
// one layout has to be checked against the other.
TEST(PhoneNumbersForCompanies, LaysOutWhatIsTyped) {
  EXPECT_EQ(PhoneNumbers::formatAsTyped(QStringLiteral("BR"), QStringLiteral("41999998888")),
            QStringLiteral("41 99999-8888"));
  EXPECT_EQ(PhoneNumbers::formatAsTyped(QStringLiteral("BR"), QStringLiteral("1134567890")),
            QStringLiteral("11 3456-7890"));
  // For a country without a code there is no layout to apply and the digits come back unchanged.
  EXPECT_EQ(PhoneNumbers::formatAsTyped(QStringLiteral("ZZ"), QStringLiteral("123")),
            QStringLiteral("123"));
}

// Gives each test a fresh field that starts on Brazil with no number, inside a shown window so
// that simulated keys and clicks go to a visible widget.
class PhoneFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(500, 200);
    field = new PhoneNumberField(QStringLiteral("BR"), QString(), &window);
    field->resize(400, 50);
    window.show();
  }
  QWidget window;
  // Owned by the window, its parent, which deletes it; the tests must not.
  PhoneNumberField* field{};
};

TEST_F(PhoneFieldTest, TypedDigitsAreLaidOutAndReportedWithTheCountry) {
  QSignalSpy changes(field, &PhoneNumberField::numberChanged);
  QTest::keyClicks(field->lineEdit(), QStringLiteral("41999998888"));
  EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("(41) 99999-8888"));
  EXPECT_EQ(field->digits(), QStringLiteral("41999998888"));
  // Typing goes key by key and may report several times, so the last signal is the one compared:
  // argument 0 is the country, argument 1 the bare digits without layout.
  ASSERT_FALSE(changes.isEmpty());
  EXPECT_EQ(changes.last().at(0).toString(), QStringLiteral("BR"));
  EXPECT_EQ(changes.last().at(1).toString(), QStringLiteral("41999998888"));
  EXPECT_TRUE(field->countryButton()->text().contains(QStringLiteral("+55")));
}

TEST_F(PhoneFieldTest, LettersAreDroppedAndDigitsStopAtFifteen) {
  // The letters go and 1 and 2 stay, followed by thirty nines. That makes 32 digits offered, well
  // past the limit, and the check on "12999" shows that the first ones are kept rather than the
  // last.
  QTest::keyClicks(field->lineEdit(), QStringLiteral("ab12cd") + QString(30, u'9'));
  EXPECT_EQ(field->digits().size(), PhoneNumberField::kMaxDigits);
  EXPECT_TRUE(field->digits().startsWith(QStringLiteral("12999")));
  for (const QChar c : field->lineEdit()->text()) EXPECT_FALSE(c.isLetter());
}

TEST_F(PhoneFieldTest, APastedInternationalNumberSwitchesTheCountry) {
  QSignalSpy changes(field, &PhoneNumberField::numberChanged);
  field->lineEdit()->setFocus();
  // A paste arrives as one edit of the whole text.
  field->lineEdit()->insert(QStringLiteral("+54 9 11 2345-6789"));
  Q_EMIT field->lineEdit()->textEdited(field->lineEdit()->text());
  // The prefix +54 moves into the country and is taken out of the number, so 9 11 2345-6789 is
  // left as the digits 91123456789.
  EXPECT_EQ(field->isoCode(), QStringLiteral("AR"));
  EXPECT_EQ(field->digits(), QStringLiteral("91123456789"));
  EXPECT_TRUE(field->countryButton()->text().contains(QStringLiteral("+54")));
  ASSERT_FALSE(changes.isEmpty());
  EXPECT_EQ(changes.last().at(0).toString(), QStringLiteral("AR"));
  // Putting country and digits together again gives the pasted number without its spaces, so
  // nothing was lost or doubled in the split.
  EXPECT_EQ(PhoneNumbers::e164(field->isoCode(), field->digits()),
            QStringLiteral("+5491123456789"));
}

TEST_F(PhoneFieldTest, TheChooserListsTheSouthAmericanFavouritesFirst) {
  QTest::mouseClick(field->countryButton(), Qt::LeftButton);
  zunaro::CountryPickerDialog* picker = field->countryPicker();
  ASSERT_NE(picker, nullptr);
  const QStringList codes = picker->shownCodes();
  // More than a hundred codes means the favourites come on top of a full list and do not replace
  // it.
  ASSERT_GT(codes.size(), 100);
  // Comparing whole lists also fixes the length: the favourites must be exactly ten, in this
  // order.
  EXPECT_EQ(codes.mid(0, 10), PhoneNumberField::favouriteCountries());
  // Set up after the picker is open, so the count of one below covers the choice alone.
  QSignalSpy changes(field, &PhoneNumberField::numberChanged);
  // The choice is made by emitting the picker's signal, which tests the field's response without
  // depending on where Chile stands in the list.
  Q_EMIT picker->countryChosen(
      zunaro::CountryOption{QStringLiteral("CL"), QStringLiteral("Chile"), {}});
  EXPECT_EQ(field->isoCode(), QStringLiteral("CL"));
  EXPECT_EQ(changes.size(), 1);
  picker->reject();
}

}  // namespace
