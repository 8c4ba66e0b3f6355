#include "kit2_fixture.h"
#include "widgets/kit/card_skeleton.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/simple_skeleton.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace zunaro;

namespace {

struct ColumnsCase {
  const char* name;
  int asked;
  int shown;
};

class SkeletonColumns : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(SkeletonColumns, CrossAxisCountIsClampedTo1To10) {
  const ColumnsCase& c = GetParam();
  DefaultSkeletonOptions options{.itemCount = 30,
                                 .crossAxisCount = c.asked,
                                 .spacing = 8,
                                 .childAspectRatio = 0.8,
                                 .lines = 6};
  const QList<QRectF> cells = DefaultSkeleton::cellRects(1000, options);
  int firstRow = 0;
  for (const QRectF& cell : cells) firstRow += cell.top() == 0 ? 1 : 0;
  EXPECT_EQ(firstRow, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Counts, SkeletonColumns,
                         ::testing::Values(ColumnsCase{"Zero", 0, 1},
                                           ColumnsCase{"Negative", -2, 1},
                                           ColumnsCase{"Four", 4, 4}, ColumnsCase{"Ten", 10, 10},
                                           ColumnsCase{"Twelve", 12, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultSkeleton, CellsFollowSpacingAndProportion) {
  DefaultSkeletonOptions options{.itemCount = 6,
                                 .crossAxisCount = 1,
                                 .spacing = 8,
                                 .childAspectRatio = 3.8,
                                 .lines = 4,
                                 .barsPerLine = 3};
  const QList<QRectF> cells = DefaultSkeleton::cellRects(760, options);
  ASSERT_EQ(cells.size(), 6);
  EXPECT_DOUBLE_EQ(cells[0].height(), 200.0);
  EXPECT_DOUBLE_EQ(cells[1].top(), 208.0);
  EXPECT_DOUBLE_EQ(DefaultSkeleton::gridHeight(760, options), 6 * 200.0 + 5 * 8.0);
  DefaultSkeleton grid(options);
  EXPECT_EQ(grid.heightForWidth(760), 1240);
}

TEST(CardSkeleton, OneLineOneBarIsOneFullWidthBar) {
  const QList<QRectF> bars =
      CardSkeleton::barRects(QRectF(0, 0, 200, 50), {.lines = 1, .barsPerLine = 1});
  ASSERT_EQ(bars.size(), 1);
  EXPECT_EQ(bars[0], QRectF(8, 20, 184, 10));
}

TEST(CardSkeleton, BarsShareTheRowWithGapsOf8AndRowsAreCentred) {
  const QList<QRectF> bars = CardSkeleton::barRects(
      QRectF(0, 0, 216, 100), {.lines = 2, .barsPerLine = 3, .innerPadding = 8, .radius = 14});
  ASSERT_EQ(bars.size(), 6);
  // Inner width 200: three bars of (200 - 16) / 3 with 8 between them.
  EXPECT_DOUBLE_EQ(bars[0].width(), 184.0 / 3);
  EXPECT_DOUBLE_EQ(bars[1].left(), 8 + 184.0 / 3 + 8);
  EXPECT_DOUBLE_EQ(bars[2].right(), 208.0);
  // Two rows of 10 with 8 between: 28 tall, centred in the inner 84.
  EXPECT_DOUBLE_EQ(bars[0].top(), 8 + (84 - 28) / 2.0);
  EXPECT_DOUBLE_EQ(bars[3].top(), bars[0].top() + 18);
}

TEST(DefaultSkeleton, WithoutBarsPerLineEachRowIsOneBar) {
  kit2::KitScope kit;
  DefaultSkeleton grid(
      {.itemCount = 1, .crossAxisCount = 1, .spacing = 8, .childAspectRatio = 2, .lines = 3});
  grid.resize(200, grid.heightForWidth(200));
  const QImage image = grid.grab().toImage();
  // The middle row's bar runs across the whole inner width.
  EXPECT_EQ(image.pixelColor(12, 50), QColor::fromRgba(0xFFBDBDBD));
  EXPECT_EQ(image.pixelColor(188, 50), QColor::fromRgba(0xFFBDBDBD));
  EXPECT_EQ(image.pixelColor(100, 50), QColor::fromRgba(0xFFBDBDBD));
}

TEST(CardSkeleton, TileIsTheCardPaintedOnceWithItsShadowAndKept) {
  kit2::KitScope kit;
  const CardSkeletonOptions options{.lines = 3, .barsPerLine = 1, .innerPadding = 8, .radius = 14};
  const QSizeF size(146.5, 160);
  const QPixmap tile = CardSkeleton::cardTile(size, options, 1.0);
  // The card 2 in from the top left, rounded up to whole pixels, and room
  // for its shadow below.
  EXPECT_EQ(tile.size(), QSize(147 + 4, 160 + 4));
  EXPECT_EQ(CardSkeleton::cardTile(size, options, 1.0).cacheKey(), tile.cacheKey());
  QImage expected(tile.size(), QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  {
    QPainter painter(&expected);
    CardSkeleton::paintCard(painter, QRectF(QPointF(2, 2), size), options);
  }
  EXPECT_EQ(tile.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
  // Outside the rounded corner nothing; the middle bar grey; at twice the
  // pixel ratio a tile of its own, twice as many pixels.
  EXPECT_EQ(tile.toImage().pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(tile.toImage().pixelColor(75, 82), QColor::fromRgba(0xFFBDBDBD));
  const QPixmap sharp = CardSkeleton::cardTile(size, options, 2.0);
  EXPECT_NE(sharp.cacheKey(), tile.cacheKey());
  EXPECT_EQ(sharp.size(), QSize(2 * 151, 2 * 164));
}

TEST(DefaultSkeleton, EveryCellShowsItsCardAndTheGapsStayEmpty) {
  kit2::KitScope kit;
  // Cells 146.5 wide: every second card starts between two pixels.
  const DefaultSkeletonOptions options{
      .itemCount = 5, .crossAxisCount = 2, .spacing = 8, .childAspectRatio = 1, .lines = 3};
  DefaultSkeleton grid(options);
  grid.resize(301, grid.heightForWidth(301));
  const QImage image = grid.grab().toImage();
  const QColor bar = QColor::fromRgba(0xFFBDBDBD);
  const QList<QRectF> cells = DefaultSkeleton::cellRects(301, options);
  ASSERT_EQ(cells.size(), 5);
  for (const QRectF& cell : cells) {
    // The middle row's bar runs across the card's inner width.
    EXPECT_EQ(image.pixelColor(cell.center().toPoint()), bar) << cell.left() << "," << cell.top();
    EXPECT_EQ(image.pixelColor(QPoint(int(cell.left()) + 12, int(cell.center().y()))), bar);
    EXPECT_EQ(image.pixelColor(QPoint(int(cell.right()) - 12, int(cell.center().y()))), bar);
  }
  // Between the two columns, and where a sixth card would stand, no card.
  const QColor gap = image.pixelColor(150, int(cells[0].center().y()));
  EXPECT_NE(gap, bar);
  EXPECT_EQ(image.pixelColor(cells[4].center().toPoint() + QPoint(154, 0)), gap);
}

TEST(SimpleSkeleton, ShortBarIs40PercentOfTheWindowAtMostTheRow) {
  const SimpleSkeleton::Row wide = SimpleSkeleton::rowGeometry(1000, 1000, false);
  EXPECT_DOUBLE_EQ(wide.bottomBar.width(), 400.0);
  EXPECT_DOUBLE_EQ(wide.topBar.width(), 1000 - 32 - 32 - 60 - 16);
  EXPECT_DOUBLE_EQ(wide.circle.width(), 60.0);
  // A narrow row in a wide window: the bar is as wide as the row's column.
  const SimpleSkeleton::Row narrow = SimpleSkeleton::rowGeometry(300, 1200, false);
  EXPECT_DOUBLE_EQ(narrow.bottomBar.width(), narrow.topBar.width());
  const SimpleSkeleton::Row noCircle = SimpleSkeleton::rowGeometry(600, 600, true);
  EXPECT_TRUE(noCircle.circle.isEmpty());
  EXPECT_DOUBLE_EQ(noCircle.topBar.left(), 16 + 16 + 16);
}

TEST(SimpleSkeleton, RowsStackAndZeroRowsShowNothing) {
  kit2::KitScope kit;
  SimpleSkeleton standard(SimpleSkeleton::standardList());
  EXPECT_EQ(standard.options().itemCount, 10);
  EXPECT_EQ(standard.height(), 10 * 108);
  SimpleSkeleton none({.itemCount = 0, .asList = true, .hideCircle = false});
  EXPECT_EQ(none.height(), 0);
  SimpleSkeleton flat({.itemCount = 3, .asList = false, .hideCircle = true});
  EXPECT_EQ(flat.height(), 3 * 84);
}

TEST(SimpleSkeleton, DrawsTheCircleAndBarsInLightGrey) {
  kit2::KitScope kit;
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* skeleton = new SimpleSkeleton({.itemCount = 1, .asList = true, .hideCircle = false});
  column->addWidget(skeleton);
  window.resize(500, 200);
  window.show();
  const QImage image = skeleton->grab().toImage();
  const SimpleSkeleton::Row row = SimpleSkeleton::rowGeometry(skeleton->width(), 500, false);
  EXPECT_EQ(image.pixelColor(row.circle.center().toPoint()), QColor::fromRgba(0xFFDDDDDD));
  EXPECT_EQ(image.pixelColor(row.bottomBar.center().toPoint()), QColor::fromRgba(0xFFDDDDDD));
  EXPECT_DOUBLE_EQ(row.bottomBar.width(), 200.0);
}

}  // namespace

namespace {

// A list's loading page sits hidden in its stack, and a stack is as tall as
// its tallest page at the least: a skeleton of 30 cards that asked for its
// whole height made every such screen (and its window) over 1,000 px tall.
TEST(DefaultSkeleton, AHiddenLoadingPageDoesNotMakeItsStackTaller) {
  QStackedWidget stack;
  auto* skeleton = new DefaultSkeleton(
      {.itemCount = 30, .crossAxisCount = 6, .spacing = 10, .childAspectRatio = 0.8});
  stack.addWidget(skeleton);
  stack.addWidget(new QWidget);
  stack.setCurrentIndex(1);
  stack.resize(1100, 500);
  EXPECT_LT(stack.minimumSizeHint().height(), 100);
  // Shown with room, it is as tall as its cards.
  EXPECT_EQ(skeleton->sizeHint().height(), skeleton->heightForWidth(skeleton->width()));
}

}  // namespace
