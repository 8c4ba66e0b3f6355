// The online-menu charts' axes and number texts, as tables of the cases the
// reports name.
#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <limits>
#include <vector>

#include "utils/charts/axis_format.h"

namespace {

using namespace zunaro::charts;

// Each table lists cases as plain data. The name becomes the suffix of the generated test, so
// within one table it must be unique and use only letters, digits and underscores.
struct IntervalCase {
  const char* name;
  double top;
  double step;
};

class NiceAxisIntervalTable : public ::testing::TestWithParam<IntervalCase> {};

// Steps in the table are 1, 2 or 5 times a power of ten and never below 1. For the finite tops
// from 4 upwards, the top spans 4 to 6 steps: 23 / 5 = 4.6 and 1.2e9 / 2e8 = 6.
TEST_P(NiceAxisIntervalTable, GivesTheStep) {
  EXPECT_DOUBLE_EQ(niceAxisInterval(GetParam().top), GetParam().step);
}

// Zero, negative, NaN and infinite tops all expect 1, so a caller that divides by the step or
// counts up with it has a usable number even when the chart has no valid top.
INSTANTIATE_TEST_SUITE_P(
    OnlineMenuAxis, NiceAxisIntervalTable,
    ::testing::Values(IntervalCase{"four", 4, 1}, IntervalCase{"twelve", 12, 2},
                      IntervalCase{"twentyThree", 23, 5}, IntervalCase{"sixty", 60, 10},
                      IntervalCase{"hundredTwenty", 120, 20}, IntervalCase{"fourHundred", 400, 100},
                      IntervalCase{"thousand", 1000, 200}, IntervalCase{"half", 0.5, 1},
                      IntervalCase{"zero", 0, 1}, IntervalCase{"negative", -40, 1},
                      IntervalCase{"eightPointFour", 8.4, 2},
                      IntervalCase{"notANumber", std::nan(""), 1},
                      IntervalCase{"infinite", std::numeric_limits<double>::infinity(), 1},
                      IntervalCase{"billion", 1.2e9, 2e8}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected text is held as UTF-8 bytes and decoded in the test body.
struct LabelCase {
  const char* name;
  double value;
  const char* text;
};

class FormatAxisLabelTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(FormatAxisLabelTable, WritesTheLabel) {
  EXPECT_EQ(formatAxisLabel(GetParam().value), QString::fromUtf8(GetParam().text));
}

// Rounding to a whole number comes before the choice of form: 999.5 becomes 1000 and reads "1,0k",
// while 999.4 stays "999". Below 10000 one decimal is kept, so 9999 reads "10,0k" but 10000 reads
// "10k". Halves go away from zero. The 1450 case guards this, because the double nearest 1.45 lies
// slightly below it and printing that with one decimal could give "1,4k".
INSTANTIATE_TEST_SUITE_P(
    OnlineMenuAxis, FormatAxisLabelTable,
    ::testing::Values(LabelCase{"plain", 250, "250"}, LabelCase{"roundsDown", 999.4, "999"},
                      LabelCase{"halfUpToThousand", 999.5, "1,0k"},
                      LabelCase{"oneAndAHalf", 1500, "1,5k"},
                      LabelCase{"justUnderTen", 9999, "10,0k"}, LabelCase{"ten", 10000, "10k"},
                      LabelCase{"twelve", 12345, "12k"}, LabelCase{"negative", -2500, "-2,5k"},
                      LabelCase{"zero", 0, "0"}, LabelCase{"negativeHalf", -0.5, "-1"},
                      LabelCase{"halfThousandsAway", 1450, "1,5k"},
                      LabelCase{"notANumber", std::nan(""), "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The top may be a literal or the result of one of the axis-top functions. In the second case the
// row checks top, step and labels as one chain.
struct AxisCase {
  const char* name;
  double top;
  std::vector<double> labels;
};

class AxisRuleTable : public ::testing::TestWithParam<AxisCase> {};

// The step comes from the top; the labels stand strictly between 0 and it.
TEST_P(AxisRuleTable, LabelsStandStrictlyInside) {
  // The vectors are compared with exact equality, so the label values must come out as exact
  // numbers, without accumulated rounding error.
  const double top = GetParam().top;
  EXPECT_EQ(axisLabelValues(top, niceAxisInterval(top)), GetParam().labels);
}

// Traced for a largest sum of 20: the top is 23, the step 5 and the labels 5, 10, 15, 20. With a
// top of 12 and a step of 2, the 12 itself is left out because it equals the top. A top of 0 gives
// no labels.
INSTANTIATE_TEST_SUITE_P(
    OnlineMenuAxis, AxisRuleTable,
    ::testing::Values(AxisCase{"stackedSumTwenty", stackedAxisTop(20), {5, 10, 15, 20}},
                      AxisCase{"insightsLargestThree", countAxisTop(3), {1, 2, 3}},
                      AxisCase{"insightsLargestTen", countAxisTop(10), {2, 4, 6, 8, 10}},
                      AxisCase{"insightsLargestOne", countAxisTop(1), {1}},
                      AxisCase{"trendPeakSeven", trendAxisTop(7), {2, 4, 6, 8}},
                      AxisCase{"topIsAMultiple", 12, {2, 4, 6, 8, 10}}, AxisCase{"nothing", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnlineMenuAxisTops, FollowTheirHeadroom) {
  EXPECT_DOUBLE_EQ(stackedAxisTop(20), 23);
  // 100 × 1.15 is 115 exactly, not 115.00000000000001 rounded up to 116.
  EXPECT_DOUBLE_EQ(stackedAxisTop(100), 115);
  // Count tops are whole numbers above the largest count, which leaves room over the highest bar:
  // 3 gives 4 and 1 gives 2.
  EXPECT_DOUBLE_EQ(countAxisTop(3), 4);
  EXPECT_DOUBLE_EQ(countAxisTop(10), 12);
  EXPECT_DOUBLE_EQ(countAxisTop(1), 2);
  // An empty chart has a top of 0, and the negative and NaN inputs below end there too. The grid
  // and label functions then return nothing for it.
  EXPECT_DOUBLE_EQ(countAxisTop(0), 0);
  // The trend top is not rounded to a whole number: 7 × 1.2 is 8.4, which has no exact double,
  // hence the tolerance.
  EXPECT_NEAR(trendAxisTop(7), 8.4, 1e-12);
  EXPECT_DOUBLE_EQ(trendAxisTop(-3), 0);
  EXPECT_DOUBLE_EQ(stackedAxisTop(std::nan("")), 0);
}

TEST(OnlineMenuAxisGrid, RunsFromZeroToTheTop) {
  // Unlike the labels, the grid includes 0, and it includes the top when the top is a multiple of
  // the step: 23 with step 5 ends at 20, but 12 with step 2 ends at 12.
  EXPECT_EQ(axisGridValues(23, 5), (std::vector<double>{0, 5, 10, 15, 20}));
  EXPECT_EQ(axisGridValues(12, 2), (std::vector<double>{0, 2, 4, 6, 8, 10, 12}));
  EXPECT_TRUE(axisGridValues(0, 1).empty());
  // A step far too small for its top stops at a bounded count.
  EXPECT_LE(axisGridValues(1e12, 1).size(), 1001u);
  // The bound is one lower than the grid's because labels leave out the 0.
  EXPECT_LE(axisLabelValues(1e12, 1).size(), 1000u);
}

struct XLabelCase {
  const char* name;
  int count;
  std::vector<int> shown;
};

class XLabelIntervalTable : public ::testing::TestWithParam<XLabelCase> {};

TEST_P(XLabelIntervalTable, LabelsEveryKthMonth) {
  std::vector<int> shown;
  // The loop starts one before the first index and ends one past the last, so it also proves that
  // out-of-range positions get no label. For a count of 0 it still asks about -1 and 0.
  for (int i = -1; i <= GetParam().count; ++i) {
    if (xLabelShown(i, GetParam().count)) shown.push_back(i);
  }
  EXPECT_EQ(shown, GetParam().shown);
}

// The interval in these rows is the count divided by four, rounded up, which keeps the labels to
// four at most: 12 months give 3, and 5 months give 2 with labels at 0, 2 and 4.
INSTANTIATE_TEST_SUITE_P(OnlineMenuAxis, XLabelIntervalTable,
                         ::testing::Values(XLabelCase{"twelveMonths", 12, {0, 3, 6, 9}},
                                           XLabelCase{"fourMonths", 4, {0, 1, 2, 3}},
                                           XLabelCase{"fiveMonths", 5, {0, 2, 4}},
                                           XLabelCase{"oneMonth", 1, {0}},
                                           XLabelCase{"none", 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnlineMenuXLabels, PositionsAreRounded) {
  EXPECT_EQ(xLabelInterval(12), 3);
  EXPECT_EQ(xLabelInterval(5), 2);
  EXPECT_EQ(xLabelInterval(4), 1);
  // A position is rounded to the nearest index before the check: 2.6 becomes 3, a multiple of the
  // interval 3, while 2.4 becomes 2. 11.6 becomes 12, which is a multiple too but lies past the
  // last index, 11.
  EXPECT_TRUE(xLabelShown(2.6, 12));
  EXPECT_FALSE(xLabelShown(2.4, 12));
  EXPECT_FALSE(xLabelShown(11.6, 12));
  EXPECT_FALSE(xLabelShown(std::nan(""), 12));
}

// The text is already formatted when the row is built, so the formatting calls run while the tests
// are being registered and the test body only compares.
struct TextCase {
  const char* name;
  QString text;
  const char* expected;
};

class OnlineMenuNumberTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(OnlineMenuNumberTexts, ReadAsThePartWrites) {
  EXPECT_EQ(GetParam().text, QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    OnlineMenuAxis, OnlineMenuNumberTexts,
    ::testing::Values(TextCase{"intSmall", formatInt(999), "999"},
                      TextCase{"intThousands", formatInt(1234), "1.234"},
                      TextCase{"intMillions", formatInt(1234567), "1.234.567"},
                      TextCase{"intNegative", formatInt(-1234567), "-1.234.567"},
                      TextCase{"intLowest", formatInt(std::numeric_limits<qint64>::min()),
                               "-9.223.372.036.854.775.808"},
                      TextCase{"fmtIntHalfAway", fmtInt(2.5), "3"},
                      TextCase{"fmtIntNegativeHalf", fmtInt(-2.5), "-3"},
                      TextCase{"fmtIntBillion", fmtInt(1e9), "1.000.000.000"},
                      TextCase{"percentThird", fmtPercent(100.0 / 3.0), "33,3%"},
                      TextCase{"percentZero", fmtPercent(0), "0,0%"},
                      TextCase{"percentAxis", fmtPercentAxis(33.5), "34%"},
                      TextCase{"percentAxisThousands", fmtPercentAxis(1500), "1500%"},
                      TextCase{"conversionThird", formatConversion(100.0 / 3.0), "33,3%"},
                      TextCase{"conversionNone", formatConversion(std::nullopt), "—"},
                      TextCase{"shareQuarter", formatShareOfTotal(5, 20), "25%"},
                      TextCase{"shareNone", formatShareOfTotal(0, 20), "0%"},
                      TextCase{"shareHalfUp", formatShareOfTotal(1, 8), "13%"},
                      TextCase{"shareWithoutTotal", formatShareOfTotal(5, 0), "0%"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
