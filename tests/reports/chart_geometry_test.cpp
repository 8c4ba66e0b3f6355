/*
 * Checks the arithmetic behind the bar and ring charts without drawing anything: where bars, grid
 * lines, labels, slices, titles and badges go, and which bar or section lies under a point. Most
 * tests are parameterized tables whose expected pixels can be worked out by hand from two shared
 * shapes, twoBars and kRing. Coordinates are those of the screen, with y growing downward, so bars
 * rise towards smaller y and ring angles run clockwise from the right. Zero, negative, NaN,
 * infinite and huge values recur throughout, since they must not spoil the layout.
 */
#include "utils/charts/bar_chart_geometry.h"
#include "utils/charts/ring_chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace zunaro::charts;

namespace {

// NaN is unequal even to itself, so a NaN that leaked into a computed coordinate would fail the
// comparisons below.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Two bars of 10 pixels in a plot 110 wide and 100 high: the three gaps are
// (110 − 20) / 3 = 30, so the bars stand at x 30–40 and 70–80.
BarChartFrame twoBars(double maxY = 10) {
  // With the default top of 10 on a plot 100 high, one unit of value is 10 pixels.
  return {QRectF(0, 0, 110, 100), 2, maxY, 10};
}

// The name becomes the suffix of the generated test's name, so in this and the other case tables
// it must be unique within its table and hold only letters, digits or underscores.
struct BarCase {
  const char* name;
  int index;
  double value;
  QRectF expected;
};

class BarRects : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarRects, StandOnTheAxisAtTheirSlot) {
  const BarCase& c = GetParam();
  // The rectangle hangs from the bar's top: a value of 5 is 50 pixels high and so starts at y 50.
  // Values above the axis top stop at y 0, and values that cannot be drawn become a flat rectangle
  // on the axis at y 100.
  EXPECT_EQ(BarChartGeometry::barRect(twoBars(), c.index, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, BarRects,
    ::testing::Values(BarCase{"halfHeight", 0, 5, QRectF(30, 50, 10, 50)},
                      BarCase{"fullHeight", 1, 10, QRectF(70, 0, 10, 100)},
                      BarCase{"aboveTheTopIsClamped", 1, 1e12, QRectF(70, 0, 10, 100)},
                      BarCase{"zeroIsFlat", 0, 0, QRectF(30, 100, 10, 0)},
                      BarCase{"negativeIsFlat", 0, -3, QRectF(30, 100, 10, 0)},
                      BarCase{"notANumberIsFlat", 0, kNaN, QRectF(30, 100, 10, 0)},
                      BarCase{"infinityIsFlat", 1, kInf, QRectF(70, 100, 10, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarChartGeometry, StackedSegmentsFollowEachOther) {
  const std::vector<QRectF> rects = BarChartGeometry::stackRects(twoBars(), 0, {2, 3, kNaN, 5});
  // Bad values still get a rectangle, so the index of a segment stays the index of its value.
  ASSERT_EQ(rects.size(), 4u);
  // Segments build upward from the axis: 2 fills y 80 to 100, 3 fills 50 to 80, NaN adds no height
  // at 50, and 5 fills the rest up to 0.
  EXPECT_EQ(rects[0], QRectF(30, 80, 10, 20));
  EXPECT_EQ(rects[1], QRectF(30, 50, 10, 30));
  EXPECT_EQ(rects[2], QRectF(30, 50, 10, 0));
  EXPECT_EQ(rects[3], QRectF(30, 0, 10, 50));
}

TEST(BarChartGeometry, AnEmptyAxisDrawsNothingAbove) {
  // An axis top of 0 or NaN gives no usable scale, so even a positive value has to stay flat.
  EXPECT_EQ(BarChartGeometry::barRect(twoBars(0), 0, 5).height(), 0);
  EXPECT_EQ(BarChartGeometry::barRect(twoBars(kNaN), 0, 5).height(), 0);
}

TEST(BarChartGeometry, TooManyBarsShareThePlotWithoutGaps) {
  // 200 bars of 10 pixels in 500: each gets 2.5 pixels, none leaves the plot.
  const BarChartFrame frame{QRectF(0, 0, 500, 100), 200, 10, 10};
  // At full width the bars would need 200 × 10 = 2000 pixels. Sharing the plot gives 500 / 200 =
  // 2.5 each, so the last one spans 497.5 to 500.
  const QRectF first = BarChartGeometry::barRect(frame, 0, 5);
  const QRectF last = BarChartGeometry::barRect(frame, 199, 5);
  EXPECT_DOUBLE_EQ(first.width(), 2.5);
  EXPECT_DOUBLE_EQ(first.left(), 0);
  EXPECT_DOUBLE_EQ(last.right(), 500);
}

TEST(BarChartGeometry, PlotAreaKeepsTheLabelMargins) {
  // The margins are left, top, right and bottom: 400 − 0 − 44 = 356 wide and 400 − 12 − 28 = 360
  // high. A widget smaller than its margins gets a size of 0, not a negative one.
  EXPECT_EQ(BarChartGeometry::plotArea(QSizeF(400, 400), 0, 12, 44, 28), QRectF(0, 12, 356, 360));
  EXPECT_EQ(BarChartGeometry::plotArea(QSizeF(20, 20), 0, 12, 44, 28), QRectF(0, 12, 0, 0));
}

struct TopCase {
  const char* name;
  std::vector<double> values;
  double expected;
};

class AxisTops : public ::testing::TestWithParam<TopCase> {};

TEST_P(AxisTops, AreTheLargestPlusFive) {
  // The 5 is headroom added to the largest usable value. NaN, infinity and negatives are passed
  // over, so {3, NaN, −20, infinity, 7} gives 7 + 5 = 12, and a list without rows counts as 0.
  EXPECT_DOUBLE_EQ(BarChartGeometry::axisTop(GetParam().values, 5), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Charts, AxisTops,
                         ::testing::Values(TopCase{"allZeroRunsToFive", {0, 0, 0}, 5},
                                           TopCase{"noRowsRunsToFive", {}, 5},
                                           TopCase{"largestWins", {3, 7, 1}, 12},
                                           TopCase{"badValuesIgnored", {3, kNaN, -20, kInf, 7}, 12},
                                           TopCase{"huge", {1e12}, 1e12 + 5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GridCase {
  const char* name;
  double maxY;
  double step;
  std::vector<double> expected;
};

class GridLines : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLines, EveryStepUpToTheTop) {
  // The top gets a line only when it is a multiple of the step: 15 does with a step of 5, while 12
  // ends at 10. An unusable axis or step gives no lines at all; a step of 0 could never reach the
  // top.
  EXPECT_EQ(BarChartGeometry::gridValues(GetParam().maxY, GetParam().step), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Charts, GridLines,
                         ::testing::Values(GridCase{"zeroToFive", 5, 5, {0, 5}},
                                           GridCase{"topOnALine", 15, 5, {0, 5, 10, 15}},
                                           GridCase{"topBetweenLines", 12, 5, {0, 5, 10}},
                                           GridCase{"noAxis", 0, 5, {}},
                                           GridCase{"notANumberAxis", kNaN, 5, {}},
                                           GridCase{"noStep", 10, 0, {}},
                                           GridCase{"negativeStep", 10, -5, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarChartGeometry, HugeAxesGetAFewGridLines) {
  // A line at every 5 would mean 200 billion of them, so the step has to widen on such an axis.
  const std::vector<double> lines = BarChartGeometry::gridValues(1e12 + 5, 5);
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), 61u);
  EXPECT_EQ(lines.front(), 0);
  EXPECT_LE(lines.back(), 1e12 + 5);
  // Still whole multiples of the step asked for.
  EXPECT_EQ(std::fmod(lines[1], 5.0), 0.0);
}

struct LabelCase {
  const char* name;
  double plotHeight;
  double maxY;
  double minInterval;
  double expected;
};

class LabelIntervals : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelIntervals, AreRoundAndNotCrowded) {
  const LabelCase& c = GetParam();
  // The raw interval is the axis top divided by the number of labels that fit, then moved to a
  // round 1, 2 or 5 times a power of ten. So 155 / 9 = 17.2 becomes 20 and 4000 / 9 = 444 becomes
  // 500.
  EXPECT_DOUBLE_EQ(BarChartGeometry::labelInterval(c.plotHeight, c.maxY, c.minInterval),
                   c.expected);
}

// The third number is the smallest interval allowed: 1 keeps counts whole, while 0 lets 2 / 9 =
// 0.22 become 0.5. In hugeInOneLabel the extra 5 is too small a share of 1e12 to push the interval
// up to the next round value.
INSTANTIATE_TEST_SUITE_P(Charts, LabelIntervals,
                         ::testing::Values(
                             // 360 pixels hold 9 labels: 12 / 9 = 1.33 rounds up to 2.
                             LabelCase{"twelveInThreeSixty", 360, 12, 1, 2},
                             // 5 / 9 = 0.56 would be 1 anyway; counts never go below 1.
                             LabelCase{"smallCountsStayWhole", 360, 5, 1, 1},
                             LabelCase{"fractionsWhenAllowed", 360, 2, 0, 0.5},
                             LabelCase{"hundredFifty", 360, 155, 1, 20},
                             LabelCase{"fiveHundred", 360, 4000, 1, 500},
                             LabelCase{"hugeInOneLabel", 40, 1e12 + 5, 1, 1e12},
                             LabelCase{"noAxis", 360, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarChartGeometry, LabelValuesRunFromZeroToTheTop) {
  // Uses the interval of 2 from the twelveInThreeSixty case. Without an axis the 0 label alone
  // remains.
  EXPECT_EQ(BarChartGeometry::labelValues(360, 12, 1),
            (std::vector<double>{0, 2, 4, 6, 8, 10, 12}));
  EXPECT_EQ(BarChartGeometry::labelValues(360, 0, 1), (std::vector<double>{0}));
}

struct NumberCase {
  const char* name;
  double value;
  const char* expected;
};

class CompactNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CompactNumbers, FitBesideTheAxis) {
  // Values are scaled by thousands and written with a decimal comma, so 1500 reads "1,5K". B is
  // the largest unit, which is why 1e12 stays "1000B", and NaN reads "0" so that no odd text lands
  // beside the axis.
  EXPECT_EQ(BarChartGeometry::compactNumber(GetParam().value),
            QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Charts, CompactNumbers,
    ::testing::Values(NumberCase{"zero", 0, "0"}, NumberCase{"whole", 12, "12"},
                      NumberCase{"half", 2.5, "2,5"}, NumberCase{"belowThousand", 999, "999"},
                      NumberCase{"thousand", 1000, "1K"},
                      NumberCase{"thousandAndHalf", 1500, "1,5K"},
                      NumberCase{"millions", 2.5e6, "2,5M"}, NumberCase{"billions", 3e9, "3B"},
                      NumberCase{"trillion", 1e12, "1000B"}, NumberCase{"notANumber", kNaN, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
  const char* name;
  QPointF point;
  int expected;
};

class BarHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(BarHits, FindTheBarUnderThePointer) {
  // Bar 0 holds 5 (top at y 50), bar 1 holds 0 (flat on the axis at y 100).
  EXPECT_EQ(BarChartGeometry::barAt(twoBars(), {5, 0}, GetParam().point), GetParam().expected);
}

// Hits reach slightly past the bar so that thin or flat ones can be pointed at. Bar 0 starts at x
// 30: x 26 still hits, x 25 does not. Above its top at y 50, y 47 hits and y 40 misses. The flat
// bar answers at y 98, just above the axis, but a point below the axis at y 105 finds nothing.
INSTANTIATE_TEST_SUITE_P(Charts, BarHits,
                         ::testing::Values(HitCase{"insideTheBar", {35, 60}, 0},
                                           HitCase{"justAboveItsTop", {35, 47}, 0},
                                           HitCase{"wellAboveItsTop", {35, 40}, -1},
                                           HitCase{"leftEdgeWithSlop", {26, 60}, 0},
                                           HitCase{"pastTheSlop", {25, 60}, -1},
                                           HitCase{"inTheGap", {55, 90}, -1},
                                           HitCase{"belowTheAxis", {35, 105}, -1},
                                           HitCase{"flatBarAtTheAxis", {75, 98}, 1},
                                           HitCase{"aboveAFlatBar", {75, 80}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RingChartGeometry, SlicesShareTheCircleByValue) {
  // The values add up to 4, so each unit is worth 360 / 4 = 90 degrees, and each slice starts
  // where the one before it ends.
  const std::vector<RingSlice> slices = RingChartGeometry::slices({1, 1, 2});
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_DOUBLE_EQ(slices[0].startDegrees, 0);
  EXPECT_DOUBLE_EQ(slices[0].sweepDegrees, 90);
  EXPECT_DOUBLE_EQ(slices[1].startDegrees, 90);
  EXPECT_DOUBLE_EQ(slices[1].sweepDegrees, 90);
  EXPECT_DOUBLE_EQ(slices[2].startDegrees, 180);
  EXPECT_DOUBLE_EQ(slices[2].sweepDegrees, 180);
}

TEST(RingChartGeometry, BadValuesGetNoSweep) {
  const std::vector<RingSlice> slices = RingChartGeometry::slices({kNaN, -4, 3, 1e12});
  // Bad values keep their place in the list with a sweep of 0, so slice indexes still match the
  // input.
  ASSERT_EQ(slices.size(), 4u);
  EXPECT_EQ(slices[0].sweepDegrees, 0);
  EXPECT_EQ(slices[1].sweepDegrees, 0);
  EXPECT_NEAR(slices[2].sweepDegrees + slices[3].sweepDegrees, 360, 1e-9);
  // A total of 0 must give sweeps of 0, not the NaN that dividing by it would produce.
  for (const RingSlice& slice : RingChartGeometry::slices({0, 0})) {
    EXPECT_EQ(slice.sweepDegrees, 0);
  }
  EXPECT_TRUE(RingChartGeometry::slices({}).empty());
}

TEST(RingChartGeometry, AnOffsetTurnsTheFirstStart) {
  // The two slices take 180 degrees each, so with the first starting at 90 the second starts at
  // 270.
  EXPECT_DOUBLE_EQ(RingChartGeometry::slices({1, 1}, 90)[1].startDegrees, 270);
}

// The payments ring: centre (250, 250), hole 100, sections 100 thick.
const RingShape kRing{QPointF(250, 250), 100, 100};

// The anchor lies on the slice's middle angle at radius 100 + 100 / 2 = 150. A start of 80 with a
// sweep of 20 has its middle at 90 degrees, which gives (250, 250 + 150).
TEST(RingChartGeometry, TitlesSitHalfwayThroughTheRing) {
  // A section from 80° to 100° points straight down (clockwise on screen).
  const QPointF down = RingChartGeometry::titleAnchor(kRing, {80, 20});
  EXPECT_NEAR(down.x(), 250, 1e-9);
  EXPECT_NEAR(down.y(), 400, 1e-9);
  const QPointF diagonal = RingChartGeometry::titleAnchor(kRing, {0, 90});
  EXPECT_NEAR(diagonal.x(), 250 + 150 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(diagonal.y(), 250 + 150 / std::sqrt(2.0), 1e-9);
}

struct BadgeCase {
  const char* name;
  RingSlice slice;
  QPointF expected;
};

class BadgeAnchors : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(BadgeAnchors, SitOutsideTheRingMovedRight) {
  // 1.3 thicknesses from the hole's edge: 100 + 130 = 230 from the centre,
  // 30 beyond the rim, then 5 pixels to the right.
  const QPointF at = RingChartGeometry::badgeAnchor(kRing, GetParam().slice, 1.3, {5, 0});
  EXPECT_NEAR(at.x(), GetParam().expected.x(), 1e-9);
  EXPECT_NEAR(at.y(), GetParam().expected.y(), 1e-9);
}

// Each slice is centred on an axis, as −5 with a sweep of 10 is centred on 0. The 5 pixels always
// go to the right on screen, not outward: the right badge lands at 250 + 230 + 5 = 485, but the
// left one at 250 − 230 + 5 = 25.
INSTANTIATE_TEST_SUITE_P(Charts, BadgeAnchors,
                         ::testing::Values(BadgeCase{"right", {-5, 10}, {485, 250}},
                                           BadgeCase{"down", {85, 10}, {255, 480}},
                                           BadgeCase{"left", {175, 10}, {25, 250}},
                                           BadgeCase{"up", {265, 10}, {255, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RingHitCase {
  const char* name;
  QPointF point;
  int expected;
};

class RingHits : public ::testing::TestWithParam<RingHitCase> {};

TEST_P(RingHits, FindTheSectionUnderThePointer) {
  // Quarter, quarter, half.
  EXPECT_EQ(
      RingChartGeometry::sectionAt(kRing, RingChartGeometry::slices({1, 1, 2}), GetParam().point),
      GetParam().expected);
}

// Both edges of the ring belong to it: distances of 100 and 200 from the centre hit, 99 and 201
// miss. A point on a border between sections goes to the one that starts there, so (100, 250), at
// exactly 180 degrees, is in section 2.
INSTANTIATE_TEST_SUITE_P(Charts, RingHits,
                         ::testing::Values(RingHitCase{"centre", {250, 250}, -1},
                                           RingHitCase{"insideTheHole", {349, 250}, -1},
                                           RingHitCase{"holeEdge", {350, 250}, 0},
                                           RingHitCase{"firstQuarter", {400, 260}, 0},
                                           RingHitCase{"secondQuarterBelow", {240, 400}, 1},
                                           RingHitCase{"halfOnTheLeft", {100, 250}, 2},
                                           RingHitCase{"halfAbove", {250, 100}, 2},
                                           RingHitCase{"rim", {450, 250}, 0},
                                           RingHitCase{"justOutsideTheRim", {451, 250}, -1},
                                           RingHitCase{"farAway", {0, 0}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RingChartGeometry, NothingIsHitWithoutSweeps) {
  // The point lies within the ring, so the miss is due to the slices and not to the distance.
  EXPECT_EQ(RingChartGeometry::sectionAt(kRing, RingChartGeometry::slices({0, 0}), {400, 260}), -1);
  EXPECT_EQ(RingChartGeometry::sectionAt(kRing, {}, {400, 260}), -1);
}

TEST(RingChartGeometry, ZeroSectionsAreSkippedByTheHitTest) {
  // The empty middle section never answers; its neighbours meet at 180°.
  const std::vector<RingSlice> slices = RingChartGeometry::slices({1, 0, 1});
  EXPECT_EQ(RingChartGeometry::sectionAt(kRing, slices, {250, 400}), 0);
  // This point is just past 180 degrees. The answer is 2, not 1, because the empty slice still
  // counts in the numbering.
  EXPECT_EQ(RingChartGeometry::sectionAt(kRing, slices, {100, 240}), 2);
}

}  // namespace
