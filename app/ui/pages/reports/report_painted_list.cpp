#include "pages/reports/report_painted_list.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zunaro {

ReportPaintedList::ReportPaintedList(int rowHeight, PaintRow paintRow, QWidget* parent)
    : QWidget(parent), rowHeight_(std::max(1, rowHeight)), paintRow_(std::move(paintRow)) {
  setObjectName(QStringLiteral("reportRows"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setMouseTracking(true);
  setFixedHeight(0);
}

void ReportPaintedList::setRowCount(int count, bool all) {
  const int before = count_;
  count_ = std::max(0, count);
  if (height() != count_ * rowHeight_) setFixedHeight(count_ * rowHeight_);
  if (all || count_ < before) {
    update();
  } else if (count_ > before) {
    update(QRect(0, before * rowHeight_, width(), (count_ - before) * rowHeight_));
  }
}

void ReportPaintedList::showRows(int count, quint64 generation) {
  const bool replaced = generation != shownGeneration_;
  shownGeneration_ = generation;
  setRowCount(count, replaced);
}

int ReportPaintedList::rowAt(int y) const {
  if (y < 0) return -1;
  const int index = y / rowHeight_;
  return index < count_ ? index : -1;
}

QRect ReportPaintedList::rowRect(int index) const {
  return QRect(0, index * rowHeight_, width(), rowHeight_);
}

QSize ReportPaintedList::sizeHint() const {
  return QSize(400, count_ * rowHeight_);
}

void ReportPaintedList::paintEvent(QPaintEvent* event) {
  if (count_ == 0 || !paintRow_) return;
  QPainter painter(this);
  const QRect dirty = event->rect();
  const int first = std::max(0, dirty.top() / rowHeight_);
  const int last = std::min(count_ - 1, dirty.bottom() / rowHeight_);
  for (int i = first; i <= last; ++i) {
    painter.save();
    paintRow_(painter, rowRect(i), i);
    painter.restore();
  }
}

bool ReportPaintedList::clickableAt(const QPoint& point, int* index, QPoint* inRow) const {
  const int row = rowAt(point.y());
  if (row < 0 || !clickable) return false;
  const QPoint local = point - rowRect(row).topLeft();
  if (!clickable(row, local)) return false;
  *index = row;
  *inRow = local;
  return true;
}

void ReportPaintedList::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  int index = -1;
  QPoint inRow;
  const bool hand = clickableAt(event->position().toPoint(), &index, &inRow);
  setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ReportPaintedList::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  int index = -1;
  QPoint inRow;
  if (clickableAt(event->position().toPoint(), &index, &inRow) && onClick) onClick(index, inRow);
}

}  // namespace zunaro
