/*
 * Places child widgets as cards in cells whose column count follows a width. place() sets the
 * positions and heightForWidth() works out the height from the same column rule, so the two must
 * stay in step. Changing the cards or the layout width places cards and calls updateGeometry(),
 * which has the surrounding layout ask for the height again. The flags for hidden cards and own
 * heights are only stored, and take effect at the next placing.
 */
#include "widgets/kit/card_grid.h"

#include <QResizeEvent>

#include <algorithm>

namespace zunaro {

int CardGridGeometry::columns(int width) const {
  return std::max(1, columnsFor ? columnsFor(width) : 1);
}

QRect CardGridGeometry::cellRect(int width, int index) const {
  return cellIn(width, columns(width), index);
}

// Divides what the gaps leave and rounds down. Width 1000, spacing 16 and 3 columns give w = 968 /
// 3 = 322; with ratio 2, h is 161, and index 4 lands in column 1, row 1, at (338, 177). A ratio of
// zero or less counts as 1.
QRect CardGridGeometry::cellIn(int width, int columns, int index) const {
  const int w = std::max(0, (width - spacing * (columns - 1)) / columns);
  const int h = int(w / (ratio > 0 ? ratio : 1));
  return {(index % columns) * (w + spacing), (index / columns) * (h + spacing), w, h};
}

CardGrid::CardGrid(CardGridGeometry geometry, QWidget* parent)
    : QWidget(parent), geometry_(std::move(geometry)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void CardGrid::setCards(QList<QWidget*> cards) {
  // The same cards in the same order: nothing to lay out again.
  if (cards == cards_) return;
  for (QWidget* card : cards_) {
    if (cards.contains(card)) continue;
    card->hide();
    card->deleteLater();
  }
  cards_ = std::move(cards);
  // Every card given is shown, even one a filter had hidden, so a filter has to be applied again
  // after this, followed by relayout().
  for (QWidget* card : cards_) {
    if (card->parentWidget() != this) card->setParent(this);
    card->show();
  }
  updateGeometry();
  place();
}

void CardGrid::append(QWidget* card) {
  card->setParent(this);
  cards_.append(card);
  // The others keep their places: a page appended card by card would
  // otherwise place every card again for each one.
  if (ownHeightsAt(width())) {
    place();
  } else {
    card->setGeometry(cellRect(placedCount() - 1));
  }
  card->show();
  updateGeometry();
}

void CardGrid::truncate(int from) {
  while (cards_.size() > from) {
    QWidget* card = cards_.takeLast();
    card->hide();
    card->deleteLater();
  }
  place();
  updateGeometry();
}

void CardGrid::relayout() {
  place();
  updateGeometry();
}

void CardGrid::setLayoutWidth(int width) {
  if (width == layoutWidth_) return;
  layoutWidth_ = width;
  place();
  updateGeometry();
}

bool CardGrid::ownHeightsAt(int width) const {
  return ownHeights_ && geometry_.columns(columnsWidth(width)) == 1;
}

QRect CardGrid::cellAt(int width, int index) const {
  // The columns follow the layout width when given; the cells share the
  // grid's own.
  return geometry_.cellIn(width, geometry_.columns(columnsWidth(width)), index);
}

QRect CardGrid::cellRect(int index) const {
  return cellAt(width(), index);
}

int CardGrid::placedCount() const {
  if (!skipsHidden_) return int(cards_.size());
  return int(std::count_if(cards_.cbegin(), cards_.cend(),
                           [](const QWidget* card) { return !card->isHidden(); }));
}

int CardGrid::heightForWidth(int width) const {
  const int count = placedCount();
  if (count == 0) return 0;
  if (ownHeightsAt(width)) {
    int height = 0;
    for (const QWidget* card : cards_) {
      if (!(skipsHidden_ && card->isHidden()))
        height += card->sizeHint().height() + geometry_.spacing;
    }
    return height;
  }
  const int last = count - 1;
  const int columns = geometry_.columns(columnsWidth(width));
  // The first cell of the last row gives the height: with 8 cards in 3 columns, last is 7 and the
  // cell is 6. QRect::bottom() is one less than top plus height, hence the + 1.
  return cellAt(width, last - last % columns).bottom() + 1;
}

QSize CardGrid::sizeHint() const {
  const int w = std::max(width(), hintWidth_);
  return {w, heightForWidth(w)};
}

void CardGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
  // A new width can change the number of rows. The layout is asked again only when the height does
  // not fit, so a settled size causes no further round.
  if (heightForWidth(event->size().width()) != event->size().height()) updateGeometry();
}

void CardGrid::place() {
  const int w = width();
  const bool own = ownHeightsAt(w);
  int index = 0;
  int y = 0;
  for (QWidget* card : cards_) {
    if (skipsHidden_ && card->isHidden()) continue;
    if (own) {
      const int h = card->sizeHint().height();
      card->setGeometry(0, y, w, h);
      y += h + geometry_.spacing;
    } else {
      card->setGeometry(cellAt(w, index));
    }
    // Counts placed cards only, so a skipped card leaves no gap.
    ++index;
  }
}

}  // namespace zunaro
