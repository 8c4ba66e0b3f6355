// Decimals and percentages written as the interface language writes them.
#include <gtest/gtest.h>

#include "foundation/qt_print.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/number_text.h"

#include <limits>

namespace {

using zunaro::NumberText;

// The interface in one language while it lives.
class InLanguage {
 public:
  // The locale is set before the scope is installed, so whatever asks Translations for the
  // language finds it already chosen. The tests pass no locale to NumberText; this is how it
  // reaches it.
  explicit InLanguage(zunaro::AppLocale locale) {
    scope_.setContextProbe([] { return true; });
    scope_.setLocale(std::move(locale));
    zunaro::Translations::setLocalization(&scope_);
  }
  // Runs before scope_ is destroyed, so Translations is not left pointing at a dead scope. It
  // clears the setting rather than restoring an earlier one, so two of these must not overlap.
  ~InLanguage() { zunaro::Translations::setLocalization(nullptr); }

 private:
  zunaro::LocalizationScope scope_;
};

// One value with its expected text per language. The format is a plain function pointer, which
// carries no default or extra arguments, so the small wrappers below fix them.
struct NumberCase {
  const char* what;
  QString (*format)(double);
  double value;
  const char* ptBr;
  const char* en;
  const char* es;
};

QString decimal3(double v) {
  return NumberText::decimal(v);
}
QString decimal2(double v) {
  return NumberText::decimal(v, 2);
}
QString fixed2(double v) {
  return NumberText::fixed(v, 2);
}
QString fixed1(double v) {
  return NumberText::fixed(v, 1);
}
QString percent(double v) {
  return NumberText::percent(v);
}
QString plain(double v) {
  return NumberText::plain(v);
}
// With the point asked for by name the language has no say, so these rows expect the same text in
// all three columns.
QString plainPoint(double v) {
  return NumberText::plain(v, NumberText::Separator::point);
}
QString fixed1Point(double v) {
  return NumberText::fixed(v, 1, NumberText::Separator::point);
}
// A whole value drops its decimals and a broken one gets both: 10.0 gives 10, 12.5 gives 12.50.
QString wholeOrFixed2Point(double v) {
  return NumberText::wholeOrFixed(v, 2, NumberText::Separator::point);
}
QString fixedPercent2(double v) {
  return NumberText::fixedPercent(v, 2);
}

// A value that rounds to zero loses its minus sign, and NaN or infinity is written as zero in the
// shape of its format: 0, 0.0 or 0%.
const NumberCase kCases[] = {
    {"coupon percent", percent, 10.5, "10,5%", "10.5%", "10,5%"},
    {"whole percent has no decimals", percent, 10.0, "10%", "10%", "10%"},
    {"payment fee", percent, 2.5, "2,5%", "2.5%", "2,5%"},
    {"legend share keeps two decimals", fixedPercent2, 36.2, "36,20%", "36.20%", "36,20%"},
    {"tiny share", fixedPercent2, 0.004, "0,00%", "0.00%", "0,00%"},
    {"whole stock", decimal3, 125.0, "125", "125", "125"},
    {"fractional stock", decimal3, 125.5, "125,5", "125.5", "125,5"},
    {"three-decimal rounding", decimal3, 1.2346, "1,235", "1.235", "1,235"},
    {"rounds up to a whole number", decimal3, 1.0004, "1", "1", "1"},
    {"two decimals at most", decimal2, 1.3333, "1,33", "1.33", "1,33"},
    {"no grouping of thousands", decimal2, 12345.5, "12345,5", "12345.5", "12345,5"},
    {"negative", decimal2, -2.5, "-2,5", "-2.5", "-2,5"},
    {"negative rounding to zero", decimal2, -0.001, "0", "0", "0"},
    {"fixed negative zero", fixed2, -0.001, "0,00", "0.00", "0,00"},
    {"fixed quantity", fixed2, 1.5, "1,50", "1.50", "1,50"},
    {"fixed one decimal", fixed1, 2.56, "2,6", "2.6", "2,6"},
    {"plain whole stock has one decimal", plain, 5.0, "5,0", "5.0", "5,0"},
    {"plain keeps every decimal it needs", plain, 0.125, "0,125", "0.125", "0,125"},
    {"plain negative stock", plain, -2.0, "-2,0", "-2.0", "-2,0"},
    {"plain negative zero", plain, -0.0, "0,0", "0.0", "0,0"},
    {"plain not a number", plain, std::numeric_limits<double>::quiet_NaN(), "0,0", "0.0", "0,0"},
    {"field percentage keeps its point", plainPoint, 10.0, "10.0", "10.0", "10.0"},
    {"field radius with one decimal", fixed1Point, 3.0, "3.0", "3.0", "3.0"},
    {"field discount broken", wholeOrFixed2Point, 12.5, "12.50", "12.50", "12.50"},
    {"field discount whole", wholeOrFixed2Point, 10.0, "10", "10", "10"},
    {"not a number", decimal3, std::numeric_limits<double>::quiet_NaN(), "0", "0", "0"},
    {"infinity", percent, std::numeric_limits<double>::infinity(), "0%", "0%", "0%"},
};

TEST(NumberText, WritesNumbersInTheInterfaceLanguage) {
  const struct {
    zunaro::AppLocale locale;
    // A pointer to member picks the column of NumberCase to compare with, so one loop serves the
    // three languages.
    const char* NumberCase::*expected;
  } languages[] = {
      {{QStringLiteral("pt"), QStringLiteral("BR")}, &NumberCase::ptBr},
      {{QStringLiteral("en"), QString()}, &NumberCase::en},
      {{QStringLiteral("es"), QString()}, &NumberCase::es},
  };
  for (const auto& language : languages) {
    // Built inside the loop so that one language is cleared before the next is installed.
    InLanguage in(language.locale);
    for (const NumberCase& c : kCases) {
      EXPECT_EQ(c.format(c.value), QString::fromUtf8(c.*language.expected))
          << language.locale.text().toStdString() << ": " << c.what;
    }
  }
}

// The scope stays installed while its locale changes, so a separator remembered from the first
// call would show up as 7.1% where 7,1% is expected.
TEST(NumberText, FollowsALanguageChangeAtOnce) {
  zunaro::LocalizationScope scope;
  scope.setContextProbe([] { return true; });
  scope.setLocale({QStringLiteral("en"), QString()});
  zunaro::Translations::setLocalization(&scope);
  EXPECT_EQ(NumberText::percent(7.1), QStringLiteral("7.1%"));
  scope.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  EXPECT_EQ(NumberText::percent(7.1), QStringLiteral("7,1%"));
  // The scope is a local here, so it is uninstalled by hand before it goes.
  zunaro::Translations::setLocalization(nullptr);
}

}  // namespace
