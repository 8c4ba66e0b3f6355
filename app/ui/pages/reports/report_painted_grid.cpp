/*
 * Lays out equal cards in a fixed number of columns and hands each one in view to a callback that
 * paints it. The geometry derives from the widget's current width: one size for every card, from
 * which the total height and the position of an index follow. A count change or a resize ends in
 * fitHeight, and painting, clicks and keys then work from that same geometry. The key rules are
 * shared with the painted list through reportKeyMove, reportKeyClicks and reportMoveKeyPlace.
 */
#include "pages/reports/report_painted_grid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "pages/reports/report_painted_list.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

ReportPaintedGrid::ReportPaintedGrid(int columns, double aspect, PaintCell paintCell,
                                     QWidget* parent)
    : QWidget(parent),
      columns_(std::max(1, columns)),
      aspect_(aspect > 0 ? aspect : 1.0),
      paintCell_(std::move(paintCell)) {
  setObjectName(QStringLiteral("reportGrid"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(0);
}

QSize ReportPaintedGrid::cellSizeFor(int width) const {
  // The gaps come off before the division: 3 columns at width 616 give (616 - 16) / 3 = 200, and
  // aspect 2.0 then a height of 100. The lower bound of 1 keeps the size positive when the widget
  // is narrower than its gaps.
  const int cellWidth = std::max(1, (width - (columns_ - 1) * kGap) / columns_);
  return {cellWidth, std::max(1, int(std::lround(cellWidth / aspect_)))};
}

int ReportPaintedGrid::heightFor(int width, int count) const {
  if (count <= 0) return 0;
  // Rounds up so that a partly filled last row counts: 7 cards in 3 columns give 9 / 3 = 3 rows.
  const int rows = (count + columns_ - 1) / columns_;
  return rows * cellSizeFor(width).height() + (rows - 1) * kGap;
}

QRect ReportPaintedGrid::cellRect(int index) const {
  const QSize cell = cellSize();
  const int row = index / columns_;
  const int column = index % columns_;
  return QRect(column * (cell.width() + kGap), row * (cell.height() + kGap), cell.width(),
               cell.height());
}

int ReportPaintedGrid::indexAt(const QPoint& point) const {
  const QSize cell = cellSize();
  // Integer division rounds toward zero, so without this test x = -5 would land in column 0.
  if (point.x() < 0 || point.y() < 0) return -1;
  const int column = point.x() / (cell.width() + kGap);
  const int row = point.y() / (cell.height() + kGap);
  if (column >= columns_) return -1;
  const int index = row * columns_ + column;
  // The division counts a gap to the card before it, and contains rejects it: with cards 200 wide,
  // x = 203 gives column 0, but that card ends at 199.
  if (index >= count_ || !cellRect(index).contains(point)) return -1;
  return index;
}

void ReportPaintedGrid::showCards(int count, quint64 generation) {
  const bool replaced = generation != shownGeneration_;
  shownGeneration_ = generation;
  setCount(count, replaced);
}

void ReportPaintedGrid::setCount(int count, bool all) {
  const int before = count_;
  count_ = std::max(0, count);
  if (all || current_ >= count_) current_ = 0;
  // The policy is worked out only here, so onClick has to be set before the count for the grid to
  // take focus.
  setFocusPolicy(onClick && count_ > 0 ? Qt::StrongFocus : Qt::NoFocus);
  fitHeight();
  if (all || count_ < before) {
    update();
  } else if (count_ > before) {
    // From the row of the first new card down.
    const int top = cellRect(before).top();
    update(QRect(0, top, width(), height() - top));
  }
}

void ReportPaintedGrid::fitHeight() {
  const int wanted = heightFor(width(), count_);
  // Setting the height brings another resizeEvent and so another call; the comparison ends that
  // cycle.
  if (height() != wanted) setFixedHeight(wanted);
}

QSize ReportPaintedGrid::sizeHint() const {
  return {600, height()};
}

void ReportPaintedGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitHeight();
}

void ReportPaintedGrid::paintEvent(QPaintEvent* event) {
  if (count_ == 0 || !paintCell_) return;
  QPainter painter(this);
  const QRect dirty = event->rect();
  const QSize cell = cellSize();
  const int rowStep = cell.height() + kGap;
  // With cards 100 high the step is 108: a dirty band from y 100 to 250 gives rows 0 to 2, and the
  // cards of row 0, ending at y 99, are then dropped by the intersects test.
  const int firstRow = std::max(0, dirty.top() / rowStep);
  const int lastRow = dirty.bottom() / rowStep;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const int index = row * columns_ + column;
      if (index >= count_) return;
      const QRect box = cellRect(index);
      if (!box.intersects(dirty)) continue;
      painter.save();
      paintCell_(painter, box, index);
      painter.restore();
      if (index == current_ && hasFocus()) KitPainting::paintFocusRing(painter, QRectF(box), 10);
    }
  }
}

void ReportPaintedGrid::moveCurrent(int index) {
  if (count_ <= 0) return;
  current_ = reportMoveKeyPlace(this, current_, std::clamp(index, 0, count_ - 1),
                                [this](int card) { return cellRect(card); });
}

void ReportPaintedGrid::keyPressEvent(QKeyEvent* event) {
  if (const std::optional<int> to = reportKeyMove(event->key(), current_, count_, columns_)) {
    moveCurrent(*to);
  } else if (reportKeyClicks(event->key())) {
    if (current_ < count_ && onClick) onClick(current_);
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void ReportPaintedGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Moving to the same card repaints it, now with its ring, and scrolls it into view.
  moveCurrent(current_);
}

void ReportPaintedGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Focus is already lost here, so this repaint removes the ring.
  if (current_ < count_) update(cellRect(current_));
}

void ReportPaintedGrid::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // A click reports the card under the pointer and leaves current_ where it was.
  const int index = indexAt(event->position().toPoint());
  if (index >= 0 && onClick) onClick(index);
}

}  // namespace zunaro
