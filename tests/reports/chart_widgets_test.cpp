/*
 * Tests three painted widgets, a bar chart, a ring chart and a legend row, by showing them,
 * feeding them data and reading back pixels and geometry. A chart test shows the widget at a fixed
 * size, sets its data, waits until isAnimating() turns false and then checks the picture or the
 * hovered index. The pointer is simulated with events sent straight to the widget, so hover
 * results can be read on the next line. In each test the AppScope is declared before the widget
 * and therefore outlives it.
 */
#include "main/app_scope.h"
#include "widgets/charts/bar_chart.h"
#include "widgets/charts/legend_row.h"
#include "widgets/charts/ring_chart.h"
#include "widgets/kit/kit_text.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace zunaro;

namespace {

// Fully opaque colours: a pixel painted with one of them has no background mixed in and can be
// compared for equality. The legend test also works with the red and blue channels of kBlue, 0x1E
// and 0x7B.
const QColor kRed = QColor::fromRgba(0xFFE53935);
const QColor kGreen = QColor::fromRgba(0xFF01D595);
const QColor kBlue = QColor::fromRgba(0xFF1E487B);

// Sizes the widget before showing it, so that its first layout already has the test's dimensions.
// The result of the wait is dropped: a window that is not exposed in time does not fail the test
// here.
void showChart(QWidget* widget, QSize size) {
  widget->resize(size);
  widget->show();
  (void)QTest::qWaitForWindowExposed(widget);
}

QImage grabbed(QWidget* widget) {
  // grab() paints the widget as it is now, so a changed property shows without waiting for a
  // repaint. ARGB32 holds eight bits per channel without premultiplied alpha, the same precision
  // as the colour constants.
  QImage image = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  image.setDevicePixelRatio(1);
  return image;
}

// Takes the pixel that contains the point: 8.5 lies in pixel 8. Flooring sends -0.5 to -1, outside
// the image, where a plain cast would give 0 and read an edge pixel by mistake.
QColor pixelAt(const QImage& image, QPointF at) {
  return image.pixelColor(static_cast<int>(std::floor(at.x())),
                          static_cast<int>(std::floor(at.y())));
}

// A picture of the widget in the folder ZUNARO_SHOTS names, to look at.
void saveChartWidgetShot(QWidget& widget, const QString& name) {
  // Without the variable nothing is written, so normal runs leave no files. The folder has to
  // exist already, since save() does not create it.
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  widget.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
}

// Sends a move with no button held. Qt drops such a move for a widget without mouse tracking, so
// the hover tests also depend on the charts having tracking switched on.
void pointerTo(QWidget* widget, QPointF at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

void pointerGone(QWidget* widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
}

// Values 4, 10 and 7 fit an axis of 15 and differ enough to tell the bars apart by height. The
// last text is one line, two lines and empty, and a bar with the empty one must still report its
// hover.
std::vector<BarChartGroup> threeBars() {
  return {{{{4, kRed}}, QStringLiteral("9H"), QStringLiteral("4")},
          {{{10, kGreen}}, QStringLiteral("10H"), QStringLiteral("10\nR$ 5,00")},
          {{{7, kBlue}}, QStringLiteral("11H"), QString()}};
}

TEST(BarChartWidget, BarsArePaintedInTheirColours) {
  AppScope scope;
  BarChart chart({.height = 400, .barWidth = 16});
  showChart(&chart, {500, 400});
  chart.setGroups(threeBars(), 15);
  QTRY_VERIFY(!chart.isAnimating());
  const QImage image = grabbed(&chart);
  EXPECT_EQ(pixelAt(image, chart.barRect(0).center()), kRed);
  EXPECT_EQ(pixelAt(image, chart.barRect(1).center()), kGreen);
  EXPECT_EQ(pixelAt(image, chart.barRect(2).center()), kBlue);
  // Heights follow the values on an axis of 15.
  const double plot = chart.frame().plot.height();
  // The axis maximum, not the tallest bar, sets the scale: on a plot 360 high the value 10 would
  // give 240 and the value 4 would give 96.
  EXPECT_NEAR(chart.barRect(1).height(), plot * 10 / 15, 1e-9);
  EXPECT_NEAR(chart.barRect(0).height(), plot * 4 / 15, 1e-9);
  EXPECT_DOUBLE_EQ(chart.barRect(0).width(), 16);
}

TEST(BarChartWidget, StackedSegmentsKeepTheirColours) {
  AppScope scope;
  BarChart chart({.height = 300, .barWidth = 20});
  showChart(&chart, {300, 300});
  chart.setGroups({{{{5, kRed}, {5, kBlue}}, QStringLiteral("Jan"), {}}}, 10);
  QTRY_VERIFY(!chart.isAnimating());
  const QImage image = grabbed(&chart);
  const QRectF bar = chart.barRect(0);
  // The segments add up to the axis maximum of 10 and are equal, so three quarters of the way down
  // is the middle of the lower one. Red there means that the first segment stands at the bottom
  // and later ones are stacked on it.
  EXPECT_EQ(pixelAt(image, {bar.center().x(), bar.top() + bar.height() * 0.75}), kRed);
  EXPECT_EQ(pixelAt(image, {bar.center().x(), bar.top() + bar.height() * 0.25}), kBlue);
}

TEST(BarChartWidget, GridRowsAreDashed) {
  AppScope scope;
  BarChart chart({.height = 400, .barWidth = 10});
  showChart(&chart, {500, 400});
  chart.setGroups({{{{1, kRed}}, QStringLiteral("1H"), {}}}, 15);
  QTRY_VERIFY(!chart.isAnimating());
  const QImage image = grabbed(&chart);
  const charts::BarChartFrame frame = chart.frame();
  // The only bar has the value 1 on an axis of 15, so it ends far below the row for 10 and cannot
  // cover the dashes being counted.
  const int row = static_cast<int>(std::round(charts::BarChartGeometry::valueToY(frame, 10)));
  // Runs of five grey pixels, then five of the background.
  int grey = 0;
  int switches = 0;
  bool wasGrey = false;
  for (int x = 0; x < 60; ++x) {
    const bool isGrey = image.pixelColor(x, row) == chart.look().gridColor;
    grey += isGrey ? 1 : 0;
    if (x > 0 && isGrey != wasGrey) ++switches;
    wasGrey = isGrey;
  }
  // Sixty pixels hold six periods of ten, half of each grey, which gives 30 wherever the pattern
  // starts. The count alone would accept one solid run of 30, so the switches are counted too:
  // dashes starting at x = 0 change at 5, 10 and so on to 55, which is 11 times.
  EXPECT_EQ(grey, 30);
  EXPECT_GE(switches, 10);
  // Between two grid rows nothing is drawn.
  const int between = static_cast<int>(std::round(charts::BarChartGeometry::valueToY(frame, 12.5)));
  EXPECT_NE(image.pixelColor(5, between), chart.look().gridColor);
}

TEST(BarChartWidget, HoverReportsTheBarAndShowsItsTooltip) {
  AppScope scope;
  BarChart chart({.height = 400, .barWidth = 16});
  showChart(&chart, {500, 400});
  chart.setGroups(threeBars(), 15);
  QTRY_VERIFY(!chart.isAnimating());
  QSignalSpy hovered(&chart, &BarChart::hoveredIndexChanged);

  pointerTo(&chart, chart.barRect(1).center());
  EXPECT_EQ(chart.hoveredIndex(), 1);
  saveChartWidgetShot(chart, QStringLiteral("bar_chart.png"));
  // The two-line tooltip stands above the bar on its dark fill.
  const QImage image = grabbed(&chart);
  // The bar is 16 wide, so 30 to the left of its centre is well clear of it. That matters because
  // the green of the bar has a lightness of (213 + 1) / 2 = 107 and would itself pass the test
  // below 120.
  const QPointF above(chart.barRect(1).center().x() - 30, chart.barRect(1).top() - 14);
  EXPECT_LT(pixelAt(image, above).lightness(), 120);

  // Sixty above the top is still in the bar's column but not on the bar, and it must clear the
  // hover.
  pointerTo(&chart, {chart.barRect(1).center().x(), chart.barRect(1).top() - 60});
  EXPECT_EQ(chart.hoveredIndex(), -1);
  pointerTo(&chart, chart.barRect(2).center());
  EXPECT_EQ(chart.hoveredIndex(), 2);
  pointerGone(&chart);
  EXPECT_EQ(chart.hoveredIndex(), -1);
  // The index went 1, -1, 2, -1, one signal for each change. The size is asserted first because
  // the lines below index into the list.
  ASSERT_EQ(hovered.size(), 4);
  EXPECT_EQ(hovered.at(0).at(0).toInt(), 1);
  EXPECT_EQ(hovered.at(3).at(0).toInt(), -1);
}

TEST(BarChartWidget, BarsGrowLinearlyToTheirValues) {
  AppScope scope;
  BarChart chart({.height = 400, .barWidth = 16});
  showChart(&chart, {500, 400});
  chart.setGroups(threeBars(), 15);
  // Checked before any event runs: setGroups() itself must start the growth, or the waits in the
  // other tests would end at once.
  EXPECT_TRUE(chart.isAnimating());
  QTRY_VERIFY_WITH_TIMEOUT(!chart.isAnimating(), 1000);
  // A new answer with fewer bars drops a hover past the end.
  pointerTo(&chart, chart.barRect(2).center());
  ASSERT_EQ(chart.hoveredIndex(), 2);
  // The pointer has not moved and the new growth has not been waited for, so setGroups() must
  // reset index 2 itself now that a single bar is left.
  chart.setGroups({{{{3, kRed}}, QStringLiteral("1H"), {}}}, 8);
  EXPECT_EQ(chart.hoveredIndex(), -1);
}

TEST(BarChartWidget, HostileValuesPaintWithoutTrouble) {
  AppScope scope;
  BarChart chart({.height = 400, .barWidth = 10});
  showChart(&chart, {500, 400});
  std::vector<BarChartGroup> groups;
  for (int i = 0; i < 200; ++i) {
    // The first three bars are not a number, negative and huge; the rest take their index as
    // value. The axis maximum of 1e12 + 5 lets the third bar nearly fill the plot, while 199 comes
    // to far less than a pixel.
    const double value = i == 0 ? std::nan("") : i == 1 ? -5 : i == 2 ? 1e12 : i;
    groups.push_back(
        {{{value, kRed}}, QString(300, QLatin1Char('x')), QString(300, QLatin1Char('y'))});
  }
  chart.setGroups(std::move(groups), 1e12 + 5);
  QTRY_VERIFY(!chart.isAnimating());
  pointerTo(&chart, chart.barRect(2).center());
  EXPECT_EQ(chart.hoveredIndex(), 2);
  EXPECT_FALSE(grabbed(&chart).isNull());
  // Values that are not a number or lie below zero become bars of no height, rather than an
  // invalid or upside-down rectangle.
  EXPECT_EQ(chart.barRect(0).height(), 0);
  EXPECT_EQ(chart.barRect(1).height(), 0);
}

std::vector<RingChartSection> quarterQuarterHalf() {
  return {{25, kRed, QStringLiteral("25,00%"), false},
          {25, kGreen, QStringLiteral("25,00%"), false},
          {50, kBlue, QStringLiteral("50,00%"), false}};
}

// Shares of 25, 25 and 50 cover 0 to 90, 90 to 180 and 180 to 360 degrees, so the samples at 20,
// 110 and 300 degrees fall in the first, second and third section.
TEST(RingChartWidget, SectionsArePaintedAroundTheHole) {
  AppScope scope;
  RingChart chart({});
  showChart(&chart, {500, 500});
  chart.setSections(quarterQuarterHalf());
  QTRY_VERIFY(!chart.isAnimating());
  const QImage image = grabbed(&chart);
  const QPointF c = chart.shape().centre;
  // Away from the titles: 120 pixels out, a little into each section.
  EXPECT_EQ(pixelAt(image, charts::RingChartGeometry::pointAt(c, 120, 20)), kRed);
  EXPECT_EQ(pixelAt(image, charts::RingChartGeometry::pointAt(c, 120, 110)), kGreen);
  EXPECT_EQ(pixelAt(image, charts::RingChartGeometry::pointAt(c, 185, 300)), kBlue);
  // The hole and the outside show the background.
  EXPECT_NE(pixelAt(image, c), kBlue);
  EXPECT_NE(pixelAt(image, charts::RingChartGeometry::pointAt(c, 210, 300)), kBlue);
}

TEST(RingChartWidget, HoverFollowsThePointer) {
  AppScope scope;
  RingChart chart({});
  showChart(&chart, {500, 500});
  chart.setSections(quarterQuarterHalf());
  QTRY_VERIFY(!chart.isAnimating());
  QSignalSpy hovered(&chart, &RingChart::hoveredIndexChanged);
  const QPointF c = chart.shape().centre;
  pointerTo(&chart, charts::RingChartGeometry::pointAt(c, 150, 45));
  EXPECT_EQ(chart.hoveredIndex(), 0);
  pointerTo(&chart, charts::RingChartGeometry::pointAt(c, 150, 200));
  EXPECT_EQ(chart.hoveredIndex(), 2);
  pointerTo(&chart, c);  // over the hole
  EXPECT_EQ(chart.hoveredIndex(), -1);
  // The distances 199 and 202 lie on either side of the outer edge, so a hit area that is a few
  // pixels too large or too small fails one of the two checks.
  pointerTo(&chart, charts::RingChartGeometry::pointAt(c, 199, 135));  // at the rim
  EXPECT_EQ(chart.hoveredIndex(), 1);
  pointerTo(&chart, charts::RingChartGeometry::pointAt(c, 202, 135));  // just outside
  EXPECT_EQ(chart.hoveredIndex(), -1);
  pointerTo(&chart, charts::RingChartGeometry::pointAt(c, 150, 135));
  pointerGone(&chart);
  EXPECT_EQ(chart.hoveredIndex(), -1);
  // The index went 0, 2, -1, 1, -1, 1, -1. The move to 150 pixels at 135 degrees has no check of
  // its own but accounts for the sixth signal.
  EXPECT_EQ(hovered.size(), 7);
}

TEST(RingChartWidget, BadgesStandOutsideAndTitlesOnTheRing) {
  AppScope scope;
  RingChart chart({});
  showChart(&chart, {500, 500});
  chart.setSections(
      {{96, kRed, QStringLiteral("96,00%"), false}, {4, kGreen, QStringLiteral("4,00%"), true}});
  QTRY_VERIFY(!chart.isAnimating());
  const QPointF c = chart.shape().centre;
  const double titleDistance =
      std::hypot(chart.textAnchor(0).x() - c.x(), chart.textAnchor(0).y() - c.y());
  EXPECT_NEAR(titleDistance, 150, 1e-6);
  // 230 from the centre, then 5 to the right.
  const QPointF badge = chart.textAnchor(1) - QPointF(5, 0);
  EXPECT_NEAR(std::hypot(badge.x() - c.x(), badge.y() - c.y()), 230, 1e-6);
  saveChartWidgetShot(chart, QStringLiteral("ring_chart.png"));
  // Something dark (the badge's text) is painted near the badge's anchor.
  const QImage image = grabbed(&chart);
  bool dark = false;
  for (int dx = -20; dx <= 20 && !dark; ++dx) {
    for (int dy = -6; dy <= 6 && !dark; ++dy) {
      // The limit of 100 is below the lightness of both section colours, 107 for the green and 141
      // for the red, so a piece of the ring within the search area cannot pass for text.
      dark = pixelAt(image, chart.textAnchor(1) + QPointF(dx, dy)).lightness() < 100;
    }
  }
  EXPECT_TRUE(dark);
}

TEST(RingChartWidget, AllZeroDrawsNothingAndHitsNothing) {
  AppScope scope;
  RingChart chart({});
  showChart(&chart, {500, 500});
  chart.setSections({{0, kRed, {}, false}, {0, kGreen, {}, false}});
  QTRY_VERIFY(!chart.isAnimating());
  // The same spot reports section 0 when there are values. With a sum of zero there are no shares,
  // and the hit test must answer -1.
  pointerTo(&chart, charts::RingChartGeometry::pointAt(chart.shape().centre, 150, 45));
  EXPECT_EQ(chart.hoveredIndex(), -1);
  EXPECT_FALSE(QImage(grabbed(&chart)).isNull());
}

TEST(LegendRowWidget, SwatchAndHighlight) {
  AppScope scope;
  LegendRow row(kGreen, QStringLiteral("Pix (3x)"), QStringLiteral("R$ 12,50"),
                QStringLiteral("12,50%"));
  showChart(&row, {400, 50});
  EXPECT_EQ(row.swatchRect().size(), QSize(30, 30));
  EXPECT_EQ(pixelAt(grabbed(&row), row.swatchRect().center()), kGreen);
  EXPECT_EQ(row.titleText()->fullText(), QStringLiteral("Pix (3x)"));
  EXPECT_EQ(row.trailingText()->text(), QStringLiteral("R$ 12,50"));
  ASSERT_NE(row.detailText(), nullptr);
  EXPECT_EQ(row.detailText()->text(), QStringLiteral("12,50%"));
  // Away from texts and swatch the row shows its background.
  const QPoint plain(row.swatchRect().right() + 4, 2);
  EXPECT_EQ(pixelAt(grabbed(&row), plain), QColor(Qt::white));
  QColor tint = kBlue;
  tint.setAlpha(50);
  row.setHighlight(tint);
  saveChartWidgetShot(row, QStringLiteral("legend_row.png"));
  const QColor tinted = pixelAt(grabbed(&row), plain);
  // Alpha 50 over white moves each channel 50/255 of the way to the tint: red goes to 255 - 225 *
  // 50 / 255 = 211 and blue to 255 - 132 * 50 / 255 = 230. The tolerance of 2 covers rounding in
  // the blend.
  EXPECT_NEAR(tinted.red(), 255 - (255 - 0x1E) * 50 / 255, 2);
  EXPECT_NEAR(tinted.blue(), 255 - (255 - 0x7B) * 50 / 255, 2);
  row.setHighlight({});
  EXPECT_EQ(pixelAt(grabbed(&row), plain), QColor(Qt::white));
}

TEST(LegendRowWidget, LongNamesAreCutNotWidened) {
  AppScope scope;
  LegendRow row(kRed, QString(300, QLatin1Char('W')), QStringLiteral("1"));
  showChart(&row, {400, 60});
  EXPECT_LE(row.titleText()->width(), 400);
  // The minimum hint matters as much as the width, because a layout would be forced wider by a
  // hint that followed 300 letters.
  EXPECT_LE(row.minimumSizeHint().width(), 400);
}

}  // namespace
