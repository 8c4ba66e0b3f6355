// The kit's card grid: whole-pixel cells on the columns the width gives,
// hidden cards out of the flow, the cards' own heights in one column, and
// the columns taken from the screen's width when it says so.
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include "widgets/kit/card_grid.h"

namespace {

using zunaro::CardGrid;
using zunaro::CardGridGeometry;

// One row of the geometry table: the inputs of a grid and the rectangle expected for the card at
// `index`, counted from zero along the rows.
struct CellCase {
  const char* name;
  int width;
  int columns;
  double ratio;
  int spacing;
  int index;
  QRect cell;
};

TEST(CardGridGeometry, CellsAreWholePixelsSpacedBothWays) {
  const CellCase cases[] = {
      // (1000 - 2 × 10) / 3 = 326 wide, 326 / 2 = 163 high.
      {"first cell", 1000, 3, 2.0, 10, 0, QRect(0, 0, 326, 163)},
      {"second column", 1000, 3, 2.0, 10, 1, QRect(336, 0, 326, 163)},
      {"second row", 1000, 3, 2.0, 10, 3, QRect(0, 173, 326, 163)},
      // 301 / 2 = 150: the odd pixel stays at the right.
      {"no spacing", 301, 2, 1.0, 0, 1, QRect(150, 0, 150, 150)},
      // 0.95 wide per high: 100 wide, 105 high.
      {"taller than wide", 300, 3, 0.95, 0, 4, QRect(100, 105, 100, 105)},
      {"never below one column", 50, 0, 1.0, 0, 1, QRect(0, 50, 50, 50)},
  };
  for (const CellCase& c : cases) {
    // Copied to a local because the lambda captures it by value. It ignores the width it is given,
    // so each case fixes its own column count.
    const int columns = c.columns;
    const CardGridGeometry geometry{[columns](int) { return columns; }, c.ratio, c.spacing};
    EXPECT_EQ(geometry.cellRect(c.width, c.index), c.cell) << c.name;
  }
}

// A card whose size hint is the only thing that varies, so a test can tell whether the grid used
// the card's own height or the ratio.
class Card : public QWidget {
 public:
  explicit Card(int height) : height_(height) {}
  QSize sizeHint() const override { return {100, height_}; }

 private:
  int height_;
};

// The cards have no parent yet. They belong to nobody until a grid takes them through setCards.
QList<QWidget*> cards(std::initializer_list<int> heights) {
  QList<QWidget*> out;
  for (int height : heights) out << new Card(height);
  return out;
}

TEST(CardGrid, HiddenCardsTakeNoCellAndTheGridIsAsHighAsItsRows) {
  // Two columns of (410 - 10) / 2 = 200, and 200 / 2.0 = 100 high.
  CardGrid grid({[](int) { return 2; }, 2.0, 10});
  grid.setSkipsHidden(true);
  grid.resize(410, 10);
  grid.setCards(cards({0, 0, 0, 0}));
  // 200 × 100 cells: two rows and the gap between them.
  EXPECT_EQ(grid.heightForWidth(410), 210);
  // The grid is never shown, so isVisible() is false for all the cards here. Only a card hidden by
  // its own hide() may lose its cell. Card 2 then moves up to the second cell and card 3 starts
  // the second row.
  grid.cards().at(1)->hide();
  grid.relayout();
  EXPECT_EQ(grid.cards().at(2)->geometry(), QRect(210, 0, 200, 100));
  EXPECT_EQ(grid.cards().at(3)->geometry(), QRect(0, 110, 200, 100));
  grid.cards().at(3)->hide();
  grid.relayout();
  EXPECT_EQ(grid.heightForWidth(410), 100);
}

TEST(CardGrid, OneColumnKeepsTheCardsOwnHeights) {
  CardGrid grid({[](int width) { return width > 800 ? 2 : 1; }, 2.0, 10});
  grid.setOwnHeightsInOneColumn(true);
  grid.resize(500, 10);
  grid.setCards(cards({40, 70, 30}));
  EXPECT_EQ(grid.cards().at(1)->geometry(), QRect(0, 50, 500, 70));
  // In one column a gap follows every card, the last included, which makes 170. The two-column
  // height below has no such trailing gap: 200 + 10 + 200 = 410.
  EXPECT_EQ(grid.heightForWidth(500), 40 + 10 + 70 + 10 + 30 + 10);
  grid.resize(810, 10);
  // Qt holds back the resize event of a widget that is not shown, so the new width has to be
  // applied by hand.
  grid.relayout();
  // (810 - 10) / 2 = 400 wide, 200 high.
  EXPECT_EQ(grid.cards().at(1)->geometry(), QRect(410, 0, 400, 200));
  EXPECT_EQ(grid.heightForWidth(810), 410);
}

TEST(CardGrid, TheLayoutWidthChoosesTheColumnsTheCellsShareTheGridsWidth) {
  CardGrid grid({[](int width) { return width / 200; }, 1.0, 0});
  grid.resize(580, 10);
  grid.setCards(cards({0, 0, 0}));
  EXPECT_EQ(grid.columns(), 2);
  // The screen is 600 wide; a scroll bar took 20 from the grid.
  grid.setLayoutWidth(600);
  // The column count comes from the layout width, 600 / 200 = 3, while the cells divide the grid's
  // real 580: 580 / 3 = 193 whole pixels, so the third starts at 386.
  EXPECT_EQ(grid.columns(), 3);
  EXPECT_EQ(grid.cards().at(2)->geometry(), QRect(386, 0, 193, 193));
}

TEST(CardGrid, CardsTakenAwayAreDeletedAndAppendedOnesPlaced) {
  CardGrid grid({[](int) { return 2; }, 1.0, 0});
  grid.resize(200, 10);
  grid.setCards(cards({0, 0, 0}));
  QPointer<QWidget> last = grid.cards().at(2);
  grid.truncate(2);
  // A deferred delete waits for an event loop, which this test does not run. Delivering those
  // events here lets the QPointer tell whether the card has gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(last.isNull());
  auto* added = new Card(0);
  grid.append(added);
  EXPECT_EQ(added->parentWidget(), &grid);
  EXPECT_EQ(added->geometry(), QRect(0, 100, 100, 100));
  QPointer<QWidget> first = grid.cards().at(0);
  // Replacing the list deletes only the card left out. The two that stay are the same objects, and
  // `added` moves from the third cell to the second.
  grid.setCards({grid.cards().at(1), added});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(added->geometry(), QRect(100, 0, 100, 100));
}

}  // namespace
