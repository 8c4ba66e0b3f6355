/*
 * Checks the functions that turn report answers into chart data: coloured rows, payment totals,
 * ring sections with their percentages, product lines sorted by value, and quantity texts. Small
 * JSON texts or hand-made items go in, and the results are compared with worked values. Colours
 * come from a short palette whose entries all differ, so a colour in a result tells which position
 * it was taken from. No widget is shown.
 */
#include "utils/charts/report_chart_data.h"

#include <gtest/gtest.h>

#include <string>

using namespace zunaro;

namespace {

// The result is dereferenced without a check, so the text must be valid JSON.
Json parsed(const char* text) {
  return *parseJson(std::string_view(text));
}

const QList<QColor> kPalette = {QColor::fromRgba(0xFF111111), QColor::fromRgba(0xFF222222),
                                QColor::fromRgba(0xFF333333), QColor::fromRgba(0xFF444444)};

// Three rows come out of four elements, so the index of a row and the index of its colour drift
// apart: the element at position 3 becomes rows[2] and still has the fourth colour.
TEST(ReportChartData, RowsKeepTheColourOfTheirPosition) {
  const Json data = parsed(R"([{"hour":"9","total_sales":4},"oops",{"hour":"11"},
                                {"hour":"12","total_sales":12.0}])");
  const auto rows = ReportChartData::colouredRows<ReportSalesByHour>(data, kPalette);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].hour, QStringLiteral("9"));
  EXPECT_EQ(rows[0].color, kPalette[0]);
  // The text element at position 1 is skipped; its colour is not reused.
  EXPECT_EQ(rows[1].hour, QStringLiteral("11"));
  EXPECT_EQ(rows[1].color, kPalette[2]);
  EXPECT_EQ(rows[1].totalSales, 0);  // missing count
  EXPECT_EQ(rows[2].totalSales, 0);  // a decimal is not a count
  EXPECT_EQ(rows[2].color, kPalette[3]);
}

// An object and a null are both accepted as input and give an empty list, for two different row
// types.
TEST(ReportChartData, DataThatIsNotAListGivesNoRows) {
  EXPECT_TRUE(
      ReportChartData::colouredRows<ReportSalesByHour>(parsed(R"({"hour":1})"), kPalette).empty());
  EXPECT_TRUE(ReportChartData::colouredRows<SalesByDayOfWeek>(parsed("null"), kPalette).empty());
}

// The value "30.5" is text and still counts: 30.5 + 69.5 = 100. The bare 7 at position 1 adds
// nothing but uses up its colour, so the second item has the third one. An item without a name
// gets the Portuguese placeholder.
TEST(ReportChartData, PaymentsSumEveryMapAndSkipTheRest) {
  const Json data = parsed(R"([{"name":"Pix","total_payments":3,"total_value":"30.5"},
                                7,{"total_value":69.5}])");
  const auto answer = ReportChartData::paymentsAnswer(data, kPalette);
  ASSERT_EQ(answer.items.size(), 2u);
  EXPECT_DOUBLE_EQ(answer.total, 100);
  EXPECT_EQ(answer.items[1].name, QStringLiteral("Não informada"));
  EXPECT_EQ(answer.items[1].color, kPalette[2]);
}

// One share with its expected texts. The total is given separately and need not be the sum of the
// items, which lets a single item stand for 5 of 100.
struct PieCase {
  const char* name;
  double value;
  double total;
  double percentage;
  const char* ring;
  const char* legend;
  bool badge;
};

class PieSections : public ::testing::TestWithParam<PieCase> {};

TEST_P(PieSections, ShareTextAndBadge) {
  const PieCase& c = GetParam();
  std::vector<ReportPaymentsPerMethod> items(1);
  items[0].totalValue = c.value;
  items[0].color = kPalette[1];
  const auto sections = ReportChartData::pieData(items, c.total);
  // pieData() also writes the share back into the items it is given, so the percentage has to be
  // read after the call. It stays unrounded, as in 100 / 3; only the texts are cut to two
  // decimals.
  EXPECT_NEAR(items[0].percentage, c.percentage, 1e-9);
  EXPECT_EQ(ReportChartData::legendPercent(items[0].percentage), QString::fromUtf8(c.legend));
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].text, QString::fromUtf8(c.ring));
  EXPECT_EQ(sections[0].badge, c.badge);
  EXPECT_EQ(sections[0].color, kPalette[1]);
}

// The values 5 and 4.99 sit on either side of the badge limit, and exactly 5 is still a title. The
// case names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Reports, PieSections,
    ::testing::Values(PieCase{"exactlyFiveIsATitle", 5, 100, 5, "5,00%", "5,00%", false},
                      PieCase{"justBelowFiveIsABadge", 4.99, 100, 4.99, "4,99%", "4,99%", true},
                      PieCase{"aThird", 1, 3, 100.0 / 3, "33,33%", "33,33%", false},
                      PieCase{"eighthAndAHalf", 12.5, 100, 12.5, "12,50%", "12,50%", false},
                      PieCase{"whole", 250, 250, 100, "100,00%", "100,00%", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A total that is zero, negative or not a number cannot be divided by. The item starts with a
// percentage of 42 to prove that pieData() clears an old share even when it returns no sections.
TEST(ReportChartData, NoTotalMeansNoSectionsAndZeroPercent) {
  for (const double total : {0.0, -10.0, std::nan("")}) {
    std::vector<ReportPaymentsPerMethod> items(2);
    items[0].totalValue = 0;
    items[1].totalValue = -10;
    items[1].percentage = 42;
    EXPECT_TRUE(ReportChartData::pieData(items, total).empty());
    EXPECT_EQ(items[1].percentage, 0);
    EXPECT_EQ(ReportChartData::legendPercent(items[1].percentage), QStringLiteral("0,00%"));
  }
}

// Covers the awkward cases in one report: values that interleave between groups, two equal values
// of 10 in different groups, a group with an empty name, and a last group that repeats the id and
// name of the first but has no products.
PaymentMethodProductsReport productsReport() {
  return PaymentMethodProductsReport::fromMap(parsed(R"({"data":[
      {"payment_method_id":1,"payment_method_name":"A","products":[
        {"product_name":"x50","quantity":3.0,"total_value":50},
        {"product_name":"x30","quantity":2.5,"total_value":30},
        {"product_name":"tieA","quantity":1,"total_value":10}]},
      {"payment_method_id":2,"payment_method_name":"B","products":[
        {"product_name":"x40","quantity":1.333,"total_value":40},
        {"product_name":"tieB","quantity":1,"total_value":10}]},
      {"payment_method_id":3,"payment_method_name":"","products":[
        {"product_name":"none","quantity":1,"total_value":5}]},
      {"payment_method_id":1,"payment_method_name":"A","products":[]}],
    "totals":{"total_value":135}})"));
}

// Values fall from 50 to 5 across the groups, so x40 of the second group lands between two lines
// of the first. The equal lines tieA and tieB keep the order of the report. The empty method name
// is replaced by the text passed in.
TEST(ReportChartData, LinesAreFlattenedAndSortedByValue) {
  const PaymentMethodProductsReport report = productsReport();
  const auto colours = ReportChartData::methodColours(report, kPalette);
  const QColor fallback = QColor::fromRgba(0xFF999999);
  const auto rows = ReportChartData::flatten(report, colours, fallback, QStringLiteral("sem"));
  ASSERT_EQ(rows.size(), 6u);
  const QStringList order = {QStringLiteral("x50"),  QStringLiteral("x40"),
                             QStringLiteral("x30"),  QStringLiteral("tieA"),
                             QStringLiteral("tieB"), QStringLiteral("none")};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].productName, order[static_cast<qsizetype>(i)]) << i;
  }
  EXPECT_EQ(rows[0].methodName, QStringLiteral("A"));
  EXPECT_EQ(rows[1].methodName, QStringLiteral("B"));
  EXPECT_EQ(rows[5].methodName, QStringLiteral("sem"));
  // "1|A" appears twice: the later group's colour (index 3) wins for both.
  EXPECT_EQ(rows[0].methodColor, kPalette[3]);
  EXPECT_EQ(rows[1].methodColor, kPalette[1]);
  EXPECT_EQ(rows[5].methodColor, kPalette[2]);
  // No colours at all: the fallback.
  EXPECT_EQ(ReportChartData::flatten(report, {}, fallback, {})[0].methodColor, fallback);
}

// With two colours the group index is taken modulo 2: index 1 gets the second colour and index 2
// starts again at the first. The keys are the id and the name joined by a bar, so an empty name
// leaves "3|". An empty palette gives an empty map.
TEST(ReportChartData, PaletteShorterThanTheGroupsWrapsAround) {
  const auto colours = ReportChartData::methodColours(productsReport(), kPalette.mid(0, 2));
  EXPECT_EQ(colours.value(QStringLiteral("3|")), kPalette[0]);
  EXPECT_EQ(colours.value(QStringLiteral("2|B")), kPalette[1]);
  EXPECT_TRUE(ReportChartData::methodColours(productsReport(), {}).isEmpty());
}

struct QtyCase {
  const char* name;
  double qty;
  const char* expected;
};

class Quantities : public ::testing::TestWithParam<QtyCase> {};

TEST_P(Quantities, ReadAsTheReportWritesThem) {
  EXPECT_EQ(ReportChartData::formatQty(GetParam().qty), QString::fromUtf8(GetParam().expected));
}

// Quantities are rounded to two decimals and lose their trailing zeros: 2.5 becomes "2,5", and
// 2.001 rounds to 2,00 and reads "2". A huge value is written out without an exponent, and one
// that is not a number reads as zero.
INSTANTIATE_TEST_SUITE_P(Reports, Quantities,
                         ::testing::Values(QtyCase{"whole", 3.0, "3"}, QtyCase{"half", 2.5, "2,5"},
                                           QtyCase{"third", 1.333, "1,33"},
                                           QtyCase{"quarter", 0.25, "0,25"},
                                           QtyCase{"almostWhole", 2.001, "2"},
                                           QtyCase{"zero", 0, "0"},
                                           QtyCase{"huge", 1e12, "1000000000000"},
                                           QtyCase{"notANumber", std::nan(""), "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
