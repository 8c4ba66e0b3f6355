// The receipt outline and the dashed rule: geometry read from the painter's
// own path, and the cache and repaint rules.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "pages/order/receipt_painters.h"

namespace order_view_test {
namespace {

using zunaro::DashedLinePainter;
using zunaro::ReceiptPainter;

// Flattens a path to its elements in drawing order. Converting an element to a point drops its
// move or line type, so the tests compare positions alone.
std::vector<QPointF> pointsOf(const QPainterPath& path) {
  std::vector<QPointF> points;
  for (int i = 0; i < path.elementCount(); ++i) points.emplace_back(path.elementAt(i));
  return points;
}

TEST(ReceiptOutline, TeethFillTheWidthExactly) {
  // Width 28: two teeth of 14.
  EXPECT_EQ(pointsOf(ReceiptPainter::outline({28, 100}, ReceiptPainter::Narrow::oneTooth)),
            (std::vector<QPointF>{{0, 8},
                                  {7, 0},
                                  {14, 8},
                                  {21, 0},
                                  {28, 8},
                                  {28, 92},
                                  {21, 100},
                                  {14, 92},
                                  {7, 100},
                                  {0, 92},
                                  {0, 8}}));
  // Width 41: floor(41 / 14) = 2 teeth of 20.5.
  const auto wide = pointsOf(ReceiptPainter::outline({41, 60}, ReceiptPainter::Narrow::oneTooth));
  // Eleven is 4n + 3 for n = 2 teeth: the start, a tip and a valley per tooth along the top, the
  // lower right corner, the same again along the bottom, and the closing point.
  ASSERT_EQ(wide.size(), 11u);
  EXPECT_EQ(wide[1], QPointF(10.25, 0));
  EXPECT_EQ(wide[2], QPointF(20.5, 8));
  EXPECT_EQ(wide[4], QPointF(41, 8));
  // The bottom edge is walked from right to left, so index 6 is its rightmost tip: 41 less half a
  // tooth of 20.5 is 30.75.
  EXPECT_EQ(wide[6], QPointF(30.75, 60));
}

TEST(ReceiptOutline, NarrowWidthsPerPainterAndOddSizes) {
  struct Case {
    const char* name;
    QSizeF size;
    ReceiptPainter::Narrow narrow;
    // Follows 4n + 3, so one tooth gives 7 and the cap of 1,000 gives 4003. At 20,000 px the width
    // alone would ask for floor(20000 / 14) = 1428 teeth.
    int points;  // 0: nothing painted
  } cases[] = {
      {"13 px, item summary: one tooth 13 wide", {13, 50}, ReceiptPainter::Narrow::oneTooth, 7},
      {"13 px, summary card: nothing", {13, 50}, ReceiptPainter::Narrow::paintNothing, 0},
      {"14 px, summary card: one tooth", {14, 50}, ReceiptPainter::Narrow::paintNothing, 7},
      {"zero size", {0, 0}, ReceiptPainter::Narrow::oneTooth, 0},
      // The teeth overlap under 16 high; drawn all the same.
      {"10 high", {28, 10}, ReceiptPainter::Narrow::oneTooth, 11},
      // 1,000 teeth at most: wider than 14,000 px still closes.
      {"20,000 px", {20000, 40}, ReceiptPainter::Narrow::oneTooth, 4003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPainterPath path = ReceiptPainter::outline(c.size, c.narrow);
    EXPECT_EQ(path.elementCount(), c.points);
  }
  const auto one = pointsOf(ReceiptPainter::outline({13, 50}, ReceiptPainter::Narrow::oneTooth));
  EXPECT_EQ(one[1], QPointF(6.5, 0));
  EXPECT_EQ(one[2], QPointF(13, 8));
  const auto low = pointsOf(ReceiptPainter::outline({28, 10}, ReceiptPainter::Narrow::oneTooth));
  EXPECT_EQ(low[5], QPointF(28, 2));  // h - 8, above the top valleys
}

// Dashes start at multiples of 9 below the width and are not clipped. Width 10 starts them at 0
// and 9, the second ending at 14; width 9 has room for the start at 0 alone; 900 / 9 gives 100.
TEST(DashedRule, DashesOfFiveWithGapsOfFour) {
  EXPECT_EQ(DashedLinePainter::dashes(10),
            (QList<QLineF>{QLineF(0, 0, 5, 0), QLineF(9, 0, 14, 0)}));
  EXPECT_EQ(DashedLinePainter::dashes(9).size(), 1);
  EXPECT_EQ(DashedLinePainter::dashes(0).size(), 0);
  EXPECT_EQ(DashedLinePainter::dashes(900).size(), 100);
}

TEST(ReceiptPainter, PathAndShadowAreMadeOncePerSizeAndColourDecidesRepaints) {
  ReceiptPainter painter(Qt::white, ReceiptPainter::Narrow::paintNothing);
  QImage canvas(200, 120, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    // The inner scope ends the QPainter before the canvas is read below.
    QPainter p(&canvas);
    painter.paint(p, {200, 120});
    painter.paint(p, {200, 120});
  }
  EXPECT_EQ(painter.cacheBuilds(), 1);
  // Filled inside, the tooth tips' corners above the valleys left clear.
  EXPECT_EQ(canvas.pixelColor(100, 60), QColor(Qt::white));
  // The outline starts at (0, 8), so this corner lies outside it. The bound asks for less than
  // half opacity and not for full transparency.
  EXPECT_LT(canvas.pixelColor(0, 0).alpha(), 128);
  {
    QPainter p(&canvas);
    painter.paint(p, {180, 120});
  }
  // A change of width alone, 200 to 180, is enough to rebuild.
  EXPECT_EQ(painter.cacheBuilds(), 2);

  // The left painter has built nothing and the right one holds a cache, so cached state does not
  // count as a difference.
  EXPECT_FALSE(ReceiptPainter(Qt::white).shouldRepaint(painter));
  EXPECT_TRUE(ReceiptPainter(QColor(0xFAFAFA)).shouldRepaint(painter));
  EXPECT_FALSE(
      DashedLinePainter(QColor(0, 0, 0, 77)).shouldRepaint(DashedLinePainter(QColor(0, 0, 0, 77))));
  EXPECT_TRUE(DashedLinePainter(QColor(0, 0, 0, 77)).shouldRepaint(DashedLinePainter(Qt::black)));

  // Too narrow for the summary card: nothing at all, not even the shadow.
  ReceiptPainter narrow(Qt::white, ReceiptPainter::Narrow::paintNothing);
  QImage small(13, 40, QImage::Format_ARGB32_Premultiplied);
  small.fill(Qt::transparent);
  {
    QPainter p(&small);
    narrow.paint(p, {13, 40});
  }
  // ASSERT stops at the first painted pixel, which avoids up to 13 * 40 = 520 failure messages.
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) ASSERT_EQ(small.pixelColor(x, y).alpha(), 0);
  }
}

}  // namespace
}  // namespace order_view_test
