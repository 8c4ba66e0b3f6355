/*
 * Keeps a column of rows that the user reorders by their handles. The list is the event filter of
 * every handle: a press stores the row's index, moves update the drop position, and the release
 * ends the drag and hands both positions to moveRow(). The row list and the layout must hold the
 * same rows in the same order, because one index is used for both. Rows are built by makeRow() and
 * added through appendRows(), whichever public method they come from.
 */
#include "widgets/kit/drag_handle_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QVBoxLayout>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

DragHandleList::DragHandleList(QWidget* parent) : QWidget(parent) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
}

DragHandleList::Row DragHandleList::makeRow(QWidget* content) {
  Row row;
  row.frame = new QWidget(this);
  row.frame->setProperty("kitRole", QStringLiteral("dragRow"));
  auto* line = new QHBoxLayout(row.frame);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  auto* handle = new QLabel(row.frame);
  handle->setObjectName(QStringLiteral("dragHandle"));
  handle->setFixedSize(28, 40);
  handle->setAlignment(Qt::AlignCenter);
  // One drawing of the handle's symbol per pixel ratio, shared by every row.
  const qreal ratio = devicePixelRatioF();
  const QString key = QStringLiteral("drag_handle_symbol:%1").arg(ratio);
  QPixmap symbol;
  if (!QPixmapCache::find(key, &symbol)) {
    symbol = KitPainting::tinted(KitPainting::icon(QStringLiteral("menu")), 20,
                                 QColor::fromRgba(0xFF8A8A8A), ratio);
    QPixmapCache::insert(key, symbol);
  }
  handle->setPixmap(symbol);
  handle->setCursor(Qt::PointingHandCursor);
  handle->installEventFilter(this);
  // New rows take the current handle state here, since the setters reach only the rows that exist
  // when they are called.
  handle->setVisible(handlesVisible_);
  handle->setEnabled(handlesEnabled_);
  row.handle = handle;
  line->addWidget(handle, 0, Qt::AlignVCenter);
  content->setParent(row.frame);
  line->addWidget(content, 1);
  row.content = content;
  return row;
}

void DragHandleList::setRows(const QList<QWidget*>& contents) {
  for (const Row& row : rows_) {
    column_->removeWidget(row.frame);
    // The frame is the parent of handle and content, so both go with it. A content widget already
    // in the list must therefore not be passed in again.
    delete row.frame;
  }
  rows_.clear();
  // A stored index would refer to the old rows, so a drag under way is dropped with them.
  dragging_ = -1;
  indicatorY_ = -1;
  appendRows(contents);
}

void DragHandleList::appendRow(QWidget* content) {
  appendRows({content});
}

void DragHandleList::appendRows(const QList<QWidget*>& contents) {
  if (contents.isEmpty()) return;
  // A row shown in a visible list lays every row out again; a page of rows
  // shown one by one into a long list made loading it quadratic. The column
  // waits while the rows are shown and lays them out once.
  const bool showNow = isVisible();
  column_->setEnabled(false);
  for (QWidget* content : contents) {
    const Row row = makeRow(content);
    rows_.append(row);
    column_->addWidget(row.frame);
    if (showNow) row.frame->show();
  }
  column_->setEnabled(true);
  column_->activate();
}

void DragHandleList::setSpacing(int spacing) {
  column_->setSpacing(spacing);
}

void DragHandleList::setHandlesVisible(bool visible) {
  handlesVisible_ = visible;
  for (const Row& row : rows_) row.handle->setVisible(visible);
}

void DragHandleList::setHandlesEnabled(bool enabled) {
  handlesEnabled_ = enabled;
  for (const Row& row : rows_) row.handle->setEnabled(enabled);
}

QWidget* DragHandleList::content(int index) const {
  return index >= 0 && index < rows_.size() ? rows_.at(index).content : nullptr;
}

QWidget* DragHandleList::handle(int index) const {
  return index >= 0 && index < rows_.size() ? rows_.at(index).handle : nullptr;
}

int DragHandleList::indexOfHandle(QObject* handle) const {
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    if (rows_.at(i).handle == handle) return int(i);
  }
  return -1;
}

int DragHandleList::dropIndexAt(int y) const {
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const QRect box = rows_.at(i).frame->geometry();
    // The first row whose middle lies below `y` is the one to drop before. With two rows 40 high
    // and no spacing, y = 10 gives 0, y = 30 gives 1 and y = 70 gives 2, the end.
    if (y < box.center().y()) return int(i);
  }
  return int(rows_.size());
}

void DragHandleList::moveRow(int oldIndex, int newIndex) {
  if (oldIndex < 0 || oldIndex >= rows_.size()) return;
  newIndex = std::clamp(newIndex, 0, int(rows_.size()));
  // The position once the row is out of the list.
  const int target = oldIndex < newIndex ? newIndex - 1 : newIndex;
  // Row 0 dropped at 2 has target 1, because taking it out moves the later rows up by one. Dropped
  // at 0 or 1 it stays where it is, and nothing is reported.
  if (target == oldIndex) return;
  const Row row = rows_.takeAt(oldIndex);
  rows_.insert(target, row);
  column_->removeWidget(row.frame);
  column_->insertWidget(target, row.frame);
  // Called last, when list and layout agree again, and with the unadjusted drop position: 2, not
  // 1, for row 0 moved behind row 1.
  if (onReorder_) onReorder_(oldIndex, newIndex);
}

bool DragHandleList::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !handlesEnabled_) break;
      dragging_ = indexOfHandle(watched);
      if (dragging_ < 0) break;
      indicatorY_ = -1;
      // Qt keeps sending the moves and the release to the pressed handle even when the pointer
      // leaves it, so the whole drag passes through this filter.
      return true;
    }
    case QEvent::MouseMove: {
      if (dragging_ < 0) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The event's own position is relative to the handle, while the frames' geometry is in the
      // list's coordinates; the global position links the two.
      const int y = mapFromGlobal(mouse->globalPosition().toPoint()).y();
      const int drop = dropIndexAt(y);
      indicatorY_ = drop < rows_.size()
                        ? rows_.at(drop).frame->geometry().top() - 1
                        : (rows_.isEmpty() ? 0 : rows_.last().frame->geometry().bottom() + 1);
      update();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (dragging_ < 0) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int from = dragging_;
      dragging_ = -1;
      indicatorY_ = -1;
      update();
      // The drag state is cleared before this call, so an onReorder handler that replaces the rows
      // or asks isDragging() finds no drag in progress.
      moveRow(from, dropIndexAt(mapFromGlobal(mouse->globalPosition().toPoint()).y()));
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void DragHandleList::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (dragging_ < 0 || indicatorY_ < 0) return;
  QPainter painter(this);
  painter.fillRect(QRect(0, indicatorY_ - 1, width(), 3), KitTheme::current().primary);
}

}  // namespace zunaro
