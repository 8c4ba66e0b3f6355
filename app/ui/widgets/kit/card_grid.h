#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>

namespace zunaro {

// Where the cards of a grid of equal cells go: the columns follow the
// width, each cell is `ratio` times as wide as high, `spacing` apart both
// ways. Cells are whole pixels (what is left over stays at the right).
struct CardGridGeometry {
  std::function<int(int width)> columnsFor;
  double ratio{1};
  int spacing{0};

  // At least one.
  int columns(int width) const;
  QRect cellRect(int width, int index) const;
  // The same on `columns` columns (at least one), whatever the width.
  QRect cellIn(int width, int columns, int index) const;
};

// Cards laid out on a CardGridGeometry; the grid is as high as its rows.
// A card hidden by the list (a filter) takes no cell when the grid skips
// hidden cards. In one column the cards may keep their own heights.
class CardGrid : public QWidget {
  Q_OBJECT

 public:
  explicit CardGrid(CardGridGeometry geometry, QWidget* parent = nullptr);

  // Shows these cards, in this order; cards no longer given are deleted
  // (later: one may be the card whose button is being handled).
  void setCards(QList<QWidget*> cards);
  // Adds a card after the others; only the new card is placed.
  void append(QWidget* card);
  // Takes the cards from `from` on away.
  void truncate(int from);
  // Places the cards again (after some were shown or hidden).
  void relayout();

  const QList<QWidget*>& cards() const { return cards_; }
  template <typename Card>
  QList<Card*> cardsAs() const {
    QList<Card*> out;
    out.reserve(cards_.size());
    for (QWidget* card : cards_) out.append(static_cast<Card*>(card));
    return out;
  }

  // The columns follow this width rather than the grid's own (which a
  // scroll bar narrows); 0 for the grid's own.
  void setLayoutWidth(int width);
  void setSkipsHidden(bool skips) { skipsHidden_ = skips; }
  // In one column each card is as high as its size hint, `spacing` below.
  void setOwnHeightsInOneColumn(bool own) { ownHeights_ = own; }
  // The width sizeHint() assumes at the least.
  void setHintWidth(int width) { hintWidth_ = width; }

  int columns() const { return geometry_.columns(columnsWidth(width())); }
  QRect cellRect(int index) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int columnsWidth(int width) const { return layoutWidth_ > 0 ? layoutWidth_ : width; }
  QRect cellAt(int width, int index) const;
  bool ownHeightsAt(int width) const;
  int placedCount() const;
  void place();

  CardGridGeometry geometry_;
  QList<QWidget*> cards_;
  int layoutWidth_{0};
  int hintWidth_{0};
  bool skipsHidden_{false};
  bool ownHeights_{false};
};

}  // namespace zunaro
