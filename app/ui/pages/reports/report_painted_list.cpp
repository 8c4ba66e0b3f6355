#include "pages/reports/report_painted_list.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

#include "widgets/kit/kit_theme.h"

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
  if (all || current_ >= count_) current_ = 0;
  setFocusPolicy(onClick && keyOpens && count_ > 0 ? Qt::StrongFocus : Qt::NoFocus);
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
  if (hasFocus() && current_ >= first && current_ <= last) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(KitTheme::current().primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rowRect(current_)).adjusted(1, 1, -1, -1), 6, 6);
  }
}

void ReportPaintedList::moveCurrent(int index) {
  if (count_ <= 0) return;
  const int before = current_;
  current_ = std::clamp(index, 0, count_ - 1);
  update(rowRect(before));
  update(rowRect(current_));
  // The page scrolls, not the list: the row comes into the page's view.
  for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(up);
    if (area == nullptr || area->widget() == nullptr) continue;
    const QPoint centre = mapTo(area->widget(), rowRect(current_).center());
    area->ensureVisible(centre.x(), centre.y(), 0, rowHeight_);
    break;
  }
}

void ReportPaintedList::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      moveCurrent(current_ - 1);
      break;
    case Qt::Key_Down:
      moveCurrent(current_ + 1);
      break;
    case Qt::Key_Home:
      moveCurrent(0);
      break;
    case Qt::Key_End:
      moveCurrent(count_ - 1);
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (current_ < count_ && onClick && keyOpens && keyOpens(current_)) {
        onClick(current_, rowRect(current_).center() - rowRect(current_).topLeft());
      }
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ReportPaintedList::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  moveCurrent(current_);
}

void ReportPaintedList::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (current_ < count_) update(rowRect(current_));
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
