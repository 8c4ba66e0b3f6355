#include "pages/online_menu/table_qr_grid.h"

#include <algorithm>
#include <cmath>

#include "pages/online_menu/generate_table_qr_screen.h"
#include "utils/order_utils/order_axis_utils.h"

namespace zunaro {

TableQrGrid::TableQrGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tableQrGrid"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int TableQrGrid::columnsFor(double width) {
  return std::max(1, static_cast<int>(std::floor(OrderAxisUtils::axisCount(width) / 1.5)));
}

void TableQrGrid::setLayoutWidth(int width) {
  if (width == layoutWidth_) return;
  layoutWidth_ = width;
  place();
  updateGeometry();
}

int TableQrGrid::heightForWidth(int width) const {
  if (cards_.isEmpty()) return 0;
  const int columns = columnsFor(layoutWidth_ > 0 ? layoutWidth_ : width);
  const double cardWidth = (width - (columns - 1.0) * kGap) / columns;
  const int rows = int((cards_.size() + columns - 1) / columns);
  return int(std::ceil(rows * cardWidth * 1.1 + (rows - 1) * kGap));
}

QSize TableQrGrid::sizeHint() const {
  const int w = width() > 0 ? width() : 800;
  return {w, heightForWidth(w)};
}

void TableQrGrid::append(CardListTableQrCode* card) {
  card->setParent(this);
  cards_.append(card);
  // The others keep their places: a page appended card by card placed
  // every card again for each one.
  const int columns = this->columns();
  placeCard(int(cards_.size()) - 1, columns, (width() - (columns - 1.0) * kGap) / columns);
  card->show();
  updateGeometry();
}

void TableQrGrid::truncate(int from) {
  // Later: the card may be the one whose button is being handled.
  while (cards_.size() > from) {
    CardListTableQrCode* card = cards_.takeLast();
    card->hide();
    card->deleteLater();
  }
  place();
  updateGeometry();
}

void TableQrGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void TableQrGrid::place() {
  const int columns = this->columns();
  const double cardWidth = (width() - (columns - 1.0) * kGap) / columns;
  for (int i = 0; i < cards_.size(); ++i) placeCard(i, columns, cardWidth);
}

void TableQrGrid::placeCard(int index, int columns, double cardWidth) {
  const double cardHeight = cardWidth * 1.1;
  const int row = index / columns;
  const int column = index % columns;
  const QPointF at(column * (cardWidth + kGap), row * (cardHeight + kGap));
  cards_[index]->setGeometry(QRectF(at, QSizeF(cardWidth, cardHeight)).toRect());
}

}  // namespace zunaro
