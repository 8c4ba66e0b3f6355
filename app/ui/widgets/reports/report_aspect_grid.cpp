#include "widgets/reports/report_aspect_grid.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace zunaro {

ReportAspectGrid::ReportAspectGrid(std::function<int(int width)> columnsFor, double ratio,
                                   int spacing, QWidget* parent)
    : QWidget(parent),
      columnsFor_(std::move(columnsFor)),
      ratio_(ratio > 0 ? ratio : 1),
      spacing_(std::max(spacing, 0)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ReportAspectGrid::setCards(QList<QWidget*> cards) {
  for (QWidget* card : cards_) {
    if (!cards.contains(card)) delete card;
  }
  cards_ = std::move(cards);
  for (QWidget* card : cards_) {
    card->setParent(this);
    card->show();
  }
  arrange();
  updateGeometry();
}

int ReportAspectGrid::columnsAt(int width) const {
  return std::max(1, columnsFor_ ? columnsFor_(width) : 1);
}

int ReportAspectGrid::columns() const {
  return columnsAt(width());
}

QRect ReportAspectGrid::cellRectAt(int width, int index) const {
  const int columns = columnsAt(width);
  const double cellWidth = std::max(0.0, (width - spacing_ * (columns - 1.0)) / columns);
  const double cellHeight = cellWidth / ratio_;
  const int row = index / columns;
  const int column = index % columns;
  const double left = column * (cellWidth + spacing_);
  const double top = row * (cellHeight + spacing_);
  return QRect(QPoint(static_cast<int>(std::round(left)), static_cast<int>(std::round(top))),
               QPoint(static_cast<int>(std::round(left + cellWidth)) - 1,
                      static_cast<int>(std::round(top + cellHeight)) - 1));
}

QRect ReportAspectGrid::cellRect(int index) const {
  return cellRectAt(width(), index);
}

int ReportAspectGrid::heightForWidth(int width) const {
  if (cards_.isEmpty()) return 0;
  const int columns = columnsAt(width);
  const auto rows = static_cast<int>((cards_.size() + columns - 1) / columns);
  const double cellWidth = std::max(0.0, (width - spacing_ * (columns - 1.0)) / columns);
  return static_cast<int>(std::ceil(rows * cellWidth / ratio_ + (rows - 1) * spacing_));
}

QSize ReportAspectGrid::sizeHint() const {
  const int width = std::max(this->width(), 600);
  return {width, heightForWidth(width)};
}

void ReportAspectGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
  if (event->oldSize().width() != event->size().width()) updateGeometry();
}

void ReportAspectGrid::arrange() {
  for (int i = 0; i < cards_.size(); ++i) cards_.at(i)->setGeometry(cellRect(i));
}

}  // namespace zunaro
