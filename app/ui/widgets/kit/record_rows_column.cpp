#include "widgets/kit/record_rows_column.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/row_tab_order.h"

namespace zunaro {
namespace {

// A drag handle: its symbol centred in a box at the row's start, the row
// after a gap.
constexpr int kHandleWidth = 28;
constexpr int kHandleHeight = 40;
constexpr int kHandleGap = 6;

// The handle's symbol, drawn once per pixel ratio and state for every row.
QPixmap handleSymbol(const QWidget* on, bool enabled) {
  const qreal ratio = on->devicePixelRatioF();
  const QString key = QStringLiteral("record_rows_handle:%1:%2").arg(ratio).arg(enabled);
  QPixmap symbol;
  if (QPixmapCache::find(key, &symbol)) return symbol;
  symbol = KitPainting::tinted(KitPainting::icon(QStringLiteral("menu")), 20,
                               QColor::fromRgba(0xFF8A8A8A), ratio);
  if (!enabled) {
    QStyleOption option;
    option.initFrom(on);
    symbol = on->style()->generatedIconPixmap(QIcon::Disabled, symbol, &option);
  }
  QPixmapCache::insert(key, symbol);
  return symbol;
}

// A row's height at `width`, as a box layout would give it.
int heightAt(QWidget* row, int width) {
  int height = row->hasHeightForWidth() ? row->heightForWidth(width) : -1;
  if (height < 0) height = row->sizeHint().expandedTo(row->minimumSizeHint()).height();
  return std::clamp(height, row->minimumHeight(),
                    std::max(row->minimumHeight(), row->maximumHeight()));
}

// What a row adds to the column's height at a width: nothing when hidden on
// purpose. The measure at a width other than the placed one follows the
// rows one by one: the scroll area asks for it (without its scroll bar)
// after every page, and measuring every row there made a page cost the
// whole list.
int shareOf(QWidget* row, int rowWidth, int spacing) {
  if (row->isHidden() && row->testAttribute(Qt::WA_WState_ExplicitShowHide)) return 0;
  return heightAt(row, std::min(rowWidth, row->maximumWidth())) + spacing;
}

// Shows rows the column placed already. Showing a row asks its parent to
// lay it out again, which would place every row of the list once per page:
// a request made before them is served first, theirs dropped.
void showPlaced(QWidget* column, const QList<QWidget*>& rows) {
  QCoreApplication::sendPostedEvents(column, QEvent::LayoutRequest);
  for (QWidget* row : rows)
    if (!(row->isHidden() && row->testAttribute(Qt::WA_WState_ExplicitShowHide))) row->show();
  QCoreApplication::removePostedEvents(column, QEvent::LayoutRequest);
}

}  // namespace

RecordRowsColumn::RecordRowsColumn(int spacing, QWidget* parent)
    : QWidget(parent), spacing_(spacing) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int RecordRowsColumn::rowHeight(QWidget* row, int width) {
  return heightAt(row, width);
}

bool RecordRowsColumn::keptHidden(const QWidget* row) {
  return row->isHidden() && row->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void RecordRowsColumn::adopt(QWidget* row) {
  if (row->parentWidget() != this) row->setParent(this);
  // Measured with the fonts and style sheets it is shown with.
  row->ensurePolished();
  minWidth_ = std::max(minWidth_, row->minimumSizeHint().expandedTo(row->minimumSize()).width());
  hintWidth_ = std::max(hintWidth_, row->sizeHint().width());
}

int RecordRowsColumn::topAt(int index) const {
  for (int i = index - 1; i >= 0; --i) {
    const QWidget* row = rows_.at(i);
    if (!keptHidden(row)) return row->y() + row->height() + spacing_;
  }
  return 0;
}

int RecordRowsColumn::place(QWidget* row, int top) {
  if (keptHidden(row)) return top;
  const int left = rowLeft();
  const int width = std::min(placedWidth_ - left, row->maximumWidth());
  const QRect where(left, top, width, rowHeight(row, width));
  if (row->geometry() != where) row->setGeometry(where);
  return top + where.height() + spacing_;
}

void RecordRowsColumn::insert(int index, const QList<QWidget*>& rows) {
  index = std::clamp(index, 0, int(rows_.size()));
  if (placedWidth_ != width()) placeAll();
  int top = topAt(index);
  for (QWidget* row : rows) {
    adopt(row);
    top = place(row, top);
    rows_.insert(index++, row);
    if (measuredWidth_ >= 0) measuredHeight_ += shareOf(row, measuredWidth_ - rowLeft(), spacing_);
  }
  showPlaced(this, rows);
  keepTabOrder(index - int(rows.size()), int(rows.size()));
  closeUp(index);
}

QList<QWidget*> RecordRowsColumn::take(int first, int count) {
  first = std::clamp(first, 0, int(rows_.size()));
  count = std::clamp(count, 0, int(rows_.size()) - first);
  QList<QWidget*> taken = rows_.mid(first, count);
  if (measuredWidth_ >= 0) {
    for (QWidget* row : std::as_const(taken))
      measuredHeight_ -= shareOf(row, measuredWidth_ - rowLeft(), spacing_);
  }
  rows_.remove(first, count);
  closeUp(first);
  return taken;
}

QWidget* RecordRowsColumn::replace(int index, QWidget* row) {
  if (index < 0 || index >= rows_.size()) return nullptr;
  if (placedWidth_ != width()) placeAll();
  QWidget* old = rows_.at(index);
  adopt(row);
  place(row, topAt(index));
  rows_[index] = row;
  if (measuredWidth_ >= 0) {
    measuredHeight_ += shareOf(row, measuredWidth_ - rowLeft(), spacing_) -
                       shareOf(old, measuredWidth_ - rowLeft(), spacing_);
  }
  showPlaced(this, {row});
  keepTabOrder(index, 1);
  closeUp(index + 1);
  return old;
}

void RecordRowsColumn::closeUp(int first) {
  int top = topAt(first);
  for (int i = first; i < rows_.size(); ++i) {
    QWidget* row = rows_.at(i);
    if (keptHidden(row)) continue;
    // The rows under one in its place are in theirs.
    if (row->y() == top) break;
    row->move(rowLeft(), top);
    top += row->height() + spacing_;
  }
  settle();
}

void RecordRowsColumn::placeAll() {
  placedWidth_ = width();
  measuredWidth_ = -1;
  int top = 0;
  minWidth_ = 0;
  hintWidth_ = 0;
  for (QWidget* row : std::as_const(rows_)) {
    minWidth_ = std::max(minWidth_, row->minimumSizeHint().expandedTo(row->minimumSize()).width());
    hintWidth_ = std::max(hintWidth_, row->sizeHint().width());
    top = place(row, top);
  }
  settle();
}

void RecordRowsColumn::settle() {
  const int height = std::max(0, topAt(int(rows_.size())) - spacing_);
  if (height == height_) return;
  height_ = height;
  updateGeometry();
}

QSize RecordRowsColumn::sizeHint() const {
  return {hintWidth_, height_};
}

QSize RecordRowsColumn::minimumSizeHint() const {
  return {minWidth_, 0};
}

int RecordRowsColumn::heightForWidth(int width) const {
  if (width == placedWidth_) return height_;
  // Asked before a new width is given: measured now, placed on the resize.
  if (width != measuredWidth_) {
    measuredWidth_ = width;
    measuredHeight_ = 0;
    for (QWidget* row : rows_) measuredHeight_ += shareOf(row, width - rowLeft(), spacing_);
  }
  return std::max(0, measuredHeight_ - spacing_);
}

void RecordRowsColumn::keepTabOrder(int first, int count) {
  keepRowsKeyboardReachable(this, rows_, first, count);
}

bool RecordRowsColumn::event(QEvent* event) {
  // A row shown, hidden or with a new size hint.
  if (event->type() == QEvent::LayoutRequest) placeAll();
  return QWidget::event(event);
}

void RecordRowsColumn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A taller or shorter column moves no row.
  if (width() != placedWidth_) placeAll();
}

int RecordRowsColumn::rowLeft() const {
  return handlesVisible_ ? kHandleWidth + kHandleGap : 0;
}

void RecordRowsColumn::setHandles(bool visible, bool enabled) {
  if (visible == handlesVisible_ && enabled == handlesEnabled_) return;
  const bool moved = visible != handlesVisible_;
  handlesVisible_ = visible;
  handlesEnabled_ = enabled;
  setMouseTracking(visible);
  if (!visible || !enabled) {
    dragging_ = -1;
    indicatorY_ = -1;
    unsetCursor();
  }
  if (moved) placeAll();
  update();
}

QRect RecordRowsColumn::handleRect(int index) const {
  if (!handlesVisible_ || index < 0 || index >= rows_.size()) return {};
  const QWidget* row = rows_.at(index);
  if (keptHidden(row)) return {};
  return {0, row->y() + (row->height() - kHandleHeight) / 2, kHandleWidth, kHandleHeight};
}

int RecordRowsColumn::handleAt(const QPoint& at) const {
  if (!handlesVisible_ || at.x() < 0 || at.x() >= kHandleWidth) return -1;
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    if (handleRect(int(i)).contains(at)) return int(i);
  }
  return -1;
}

int RecordRowsColumn::dropIndexAt(int y) const {
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const QWidget* row = rows_.at(i);
    if (!keptHidden(row) && y < row->geometry().center().y()) return int(i);
  }
  return int(rows_.size());
}

void RecordRowsColumn::moveRow(int from, int to) {
  if (from < 0 || from >= rows_.size()) return;
  to = std::clamp(to, 0, int(rows_.size()));
  // The position once the row is out of the list.
  const int target = from < to ? to - 1 : to;
  if (target == from) return;
  if (!onMove_ || !onMove_(from, to)) return;
  rows_.move(from, target);
  keepTabOrder(target, 1);
  closeUp(std::min(from, target));
}

void RecordRowsColumn::paintEvent(QPaintEvent* event) {
  if (!handlesVisible_) return;
  QPainter painter(this);
  const QPixmap symbol = handleSymbol(this, handlesEnabled_);
  const QSizeF size = symbol.deviceIndependentSize();
  const QRect dirty = event->rect();
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const QRect box = handleRect(int(i));
    if (box.isEmpty()) continue;
    if (box.top() > dirty.bottom()) break;
    if (!box.intersects(dirty)) continue;
    painter.drawPixmap(QPointF(box.x() + (box.width() - size.width()) / 2,
                               box.y() + (box.height() - size.height()) / 2),
                       symbol);
  }
  if (dragging_ >= 0 && indicatorY_ >= 0)
    painter.fillRect(QRect(0, indicatorY_ - 1, width(), 3), KitTheme::current().primary);
}

void RecordRowsColumn::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && handlesEnabled_) {
    dragging_ = handleAt(event->position().toPoint());
    indicatorY_ = -1;
    if (dragging_ >= 0) return;
  }
  QWidget::mousePressEvent(event);
}

void RecordRowsColumn::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragging_ < 0) {
    if (handleAt(at) >= 0) {
      setCursor(Qt::PointingHandCursor);
    } else {
      unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
    return;
  }
  const int drop = dropIndexAt(at.y());
  const QWidget* last = rows_.isEmpty() ? nullptr : rows_.last();
  indicatorY_ = drop < rows_.size() ? rows_.at(drop)->geometry().top() - 1
                                    : (last ? last->geometry().bottom() + 1 : 0);
  update();
}

void RecordRowsColumn::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ < 0) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const int from = dragging_;
  dragging_ = -1;
  indicatorY_ = -1;
  update();
  moveRow(from, dropIndexAt(event->position().toPoint().y()));
}

}  // namespace zunaro
