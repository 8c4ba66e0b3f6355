// The fee helpers: the surcharge of a money text, the fee keys of a body and
// the country test.
#include <gtest/gtest.h>

#include <limits>

#include "models/payment_method.h"
#include "payment/payment_utils.h"
#include "utils/json.h"

namespace payments_test {
namespace {

using zunaro::PaymentMethod;
using zunaro::PaymentUtils;

// The cases depend only on the percentage and the accounting flag; the id and name are fixed
// filler. The flag comes back as tax_for_accounting in the payload test.
PaymentMethod methodWith(double increase, bool forAccounting = false) {
  PaymentMethod method;
  method.id = 7;
  method.name = QStringLiteral("Crédito");
  method.increase = increase;
  method.taxForAccounting = forAccounting;
  return method;
}

TEST(PaymentUtils, SurchargeOfAMoneyText) {
  const PaymentMethod threeAndAHalf = methodWith(3.5);
  const PaymentMethod ten = methodWith(10);
  struct Case {
    const char* name;
    QString text;
    const PaymentMethod* method;
    double expected;
  };
  // The expected sums follow from percentage and text. 3.5% of 10.99 is 0.38465, so 0.38; 10% of
  // 1234.56 is 123.456, so 123.46. A lone point is read as grouping, so "12.5" is 125 and gives
  // 12.5. 10% of 0.25 is 0.025 and rounds up to 0.03, yet 10% of 0.05 is 0.005 and must give 0, so
  // rounding alone does not decide the smallest sums.
  const Case cases[] = {
      {"currency text", QStringLiteral("R$ 100,00"), &threeAndAHalf, 3.5},
      {"rounded once to cents", QStringLiteral("10,99"), &threeAndAHalf, 0.38},
      {"decimal comma with grouping", QStringLiteral("R$ 1.234,56"), &ten, 123.46},
      {"decimal point with grouping", QStringLiteral("1,234.56"), &ten, 123.46},
      {"a lone point groups thousands, as typed money does", QStringLiteral("12.5"), &ten, 12.5},
      {"half a cent rounds away from zero", QStringLiteral("0,25"), &ten, 0.03},
      {"under a cent is nothing", QStringLiteral("0,05"), &ten, 0},
      {"blanks around", QStringLiteral("  50,00 "), &ten, 5},
      {"not a number", QStringLiteral("abc"), &ten, 0},
      {"negative", QStringLiteral("-5"), &ten, 0},
      {"negative money", QStringLiteral("-R$ 50,00"), &ten, 0},
      {"empty", QString(), &ten, 0},
      {"zero", QStringLiteral("0,00"), &ten, 0},
      {"no method", QStringLiteral("100"), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(PaymentUtils::calculateIncreaseFromString(c.text, c.method), c.expected);
  }
  // NaN is listed beside zero and a negative percentage because it fails every ordered comparison:
  // a test for "zero or less" alone would let it through into the sum.
  for (const double increase : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
    const PaymentMethod none = methodWith(increase);
    EXPECT_EQ(PaymentUtils::calculateIncreaseFromString(QStringLiteral("100"), &none), 0);
  }
  // The numeric entry point has no text parsing in front of it, so it has to turn NaN and infinity
  // into 0 by itself.
  EXPECT_EQ(PaymentUtils::calculateIncrease(std::numeric_limits<double>::quiet_NaN(), &ten), 0);
  EXPECT_EQ(PaymentUtils::calculateIncrease(std::numeric_limits<double>::infinity(), &ten), 0);
  EXPECT_DOUBLE_EQ(PaymentUtils::calculateIncrease(10.99, &threeAndAHalf), 0.38);
}

// The payload is compared as written text, which pins both the order of the keys and the kind of
// each number: a waived surcharge writes the integer 0, the other cases write a double such as
// 0.0.
TEST(PaymentUtils, FeeKeysInTheirOrderWithTheirNumberKinds) {
  const PaymentMethod five = methodWith(5, true);
  struct Case {
    const char* name;
    // The inverse of apply_tax. When it is true the tax value passed in is dropped, here 2.5,
    // while the percentage and the accounting flag of the method are still written.
    bool noTax;
    const PaymentMethod* method;
    double taxValue;
    const char* expected;
  };
  const Case cases[] = {
      {"surcharge waived", true, &five, 2.5,
       R"({"apply_tax":false,"tax_for_accounting":true,"tax_value":0,"tax_percentage":5.0})"},
      {"no method, nothing to charge", false, nullptr, 0,
       R"({"apply_tax":true,"tax_for_accounting":false,"tax_value":0.0,"tax_percentage":0.0})"},
      {"charged", false, &five, 0.38,
       R"({"apply_tax":true,"tax_for_accounting":true,"tax_value":0.38,"tax_percentage":5.0})"},
      {"a value that is not a number", false, &five, std::numeric_limits<double>::quiet_NaN(),
       R"({"apply_tax":true,"tax_for_accounting":true,"tax_value":0.0,"tax_percentage":5.0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zunaro::Json payload(PaymentUtils::buildTaxPayload(c.noTax, c.method, c.taxValue));
    EXPECT_EQ(zunaro::writeJson(payload), c.expected);
  }
}

TEST(PaymentUtils, OnlinePaymentCountries) {
  struct Case {
    const char* country;
    bool expected;
  };
  // Blanks around the name and letter case do not matter, and an empty or blank country counts as
  // available. The rest must match whole: "Brasil." and "br-sp" are refused.
  const Case cases[] = {
      {"", true},       {"   ", true},        {"BR", true},  {"  Brasil ", true},
      {"BRAZIL", true}, {"brazil", true},     {"PT", false}, {"Brasil.", false},
      {"br-sp", false}, {"Argentina", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaymentUtils::onlinePaymentAvailableForCountry(QString::fromUtf8(c.country)),
              c.expected)
        << "'" << c.country << "'";
  }
}

}  // namespace
}  // namespace payments_test

namespace payments_test {
namespace {

TEST(PaymentMethodMark, TheTickIsNeverWrittenNorRead) {
  zunaro::PaymentMethod method;
  method.id = 3;
  method.name = QStringLiteral("Pix");
  method.isSelected = true;
  const zunaro::Json map = method.toMap();
  // The search runs over the whole JSON text, so a key such as select or is_selected would fail it
  // wherever it stood.
  EXPECT_EQ(zunaro::writeJson(map).find("select"), std::string::npos);
  EXPECT_FALSE(zunaro::PaymentMethod::fromMap(map).isSelected);
}

}  // namespace
}  // namespace payments_test
