/*
 * Stacks rows of one fixed height and asks a callback to paint those that meet the dirty area. The
 * mouse goes through clickableAt, which decides both the cursor and the click; the keyboard goes
 * through keyOpens. Both ways end in onClick with a point in the row's own coordinates. The free
 * functions at the end hold the key moves and the scrolling that this list and the painted grid
 * have in common.
 */
#include "pages/reports/report_painted_list.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

// The row height is a divisor in rowAt and paintEvent, hence at least 1.
ReportPaintedList::ReportPaintedList(int rowHeight, PaintRow paintRow, QWidget* parent)
    : QWidget(parent), rowHeight_(std::max(1, rowHeight)), paintRow_(std::move(paintRow)) {
  setObjectName(QStringLiteral("reportRows"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Without tracking, move events arrive only while a button is held, and the hand cursor would
  // not follow a plain hover.
  setMouseTracking(true);
  setFixedHeight(0);
}

void ReportPaintedList::setRowCount(int count, bool all) {
  const int before = count_;
  count_ = std::max(0, count);
  // Replaced rows, or a count that no longer reaches the keyboard's row, send it back to row 0; an
  // appended page leaves it in place.
  if (all || current_ >= count_) current_ = 0;
  // Both callbacks have to be set before this call for the list to become a Tab stop.
  setFocusPolicy(onClick && keyOpens && count_ > 0 ? Qt::StrongFocus : Qt::NoFocus);
  if (height() != count_ * rowHeight_) setFixedHeight(count_ * rowHeight_);
  if (all || count_ < before) {
    update();
  } else if (count_ > before) {
    // Going from 50 to 80 rows of 40 pixels repaints a band from y 2000, 1200 high.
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
  // A rectangle's bottom is its last pixel inside, so a band from y 40 to 79 with rows of 40
  // covers row 1 alone.
  const int last = std::min(count_ - 1, dirty.bottom() / rowHeight_);
  for (int i = first; i <= last; ++i) {
    painter.save();
    paintRow_(painter, rowRect(i), i);
    painter.restore();
  }
  // Rows touch each other, so the ring is drawn after the loop, where the next row cannot paint
  // over it.
  if (hasFocus() && current_ >= first && current_ <= last)
    KitPainting::paintFocusRing(painter, QRectF(rowRect(current_)), 6);
}

void ReportPaintedList::moveCurrent(int index) {
  if (count_ <= 0) return;
  current_ = reportMoveKeyPlace(this, current_, std::clamp(index, 0, count_ - 1),
                                [this](int row) { return rowRect(row); });
}

void ReportPaintedList::keyPressEvent(QKeyEvent* event) {
  if (const std::optional<int> to = reportKeyMove(event->key(), current_, count_, 1)) {
    moveCurrent(*to);
  } else if (reportKeyClicks(event->key())) {
    // keyOpens is asked again for the row itself; when it refuses, nothing opens but the key still
    // counts as handled.
    if (current_ < count_ && onClick && keyOpens && keyOpens(current_)) {
      onClick(current_, rowRect(current_).center() - rowRect(current_).topLeft());
    }
  } else {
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

// Writes index and inRow only when it answers true; otherwise the caller's values stay as they
// were.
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

// With 7 places in 3 columns, Down from 3 gives 6, while Down from 4 stays at 4 because 7 is past
// the end. Right from 2 runs on to 3 in the next row, and Right from 6 is clamped back to 6. A
// move that leads nowhere still returns the place, so the caller accepts the key.
std::optional<int> reportKeyMove(int key, int current, int count, int columns) {
  if (count <= 0) return std::nullopt;
  const int step = std::max(1, columns);
  int to = current;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      // In a single column these keys are not taken, and the caller passes them to QWidget.
      if (step == 1) return std::nullopt;
      to = current + (key == Qt::Key_Left ? -1 : 1);
      break;
    case Qt::Key_Up:
      to = current - step >= 0 ? current - step : current;
      break;
    case Qt::Key_Down:
      to = current + step < count ? current + step : current;
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = count - 1;
      break;
    default:
      return std::nullopt;
  }
  return std::clamp(to, 0, count - 1);
}

bool reportKeyClicks(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

int reportMoveKeyPlace(QWidget* widget, int current, int index,
                       const std::function<QRect(int index)>& placeOf) {
  // The ring leaves one place and appears at the other, so both are repainted.
  widget->update(placeOf(current));
  const QRect box = placeOf(index);
  widget->update(box);
  // The page scrolls, not the list: the place comes into the page's view.
  for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(up);
    if (area == nullptr || area->widget() == nullptr) continue;
    const QPoint centre = widget->mapTo(area->widget(), box.center());
    // The margins are half the box plus 8: a 200 by 100 card asks for 108 and 58 around its
    // centre, which brings in the whole card and not just its middle. Only the nearest scroll area
    // that holds a widget is moved.
    area->ensureVisible(centre.x(), centre.y(), box.width() / 2 + 8, box.height() / 2 + 8);
    break;
  }
  return index;
}

}  // namespace zunaro
