/*
 * Shows orders as a scrolling grid of equal cells whose places are computed from the row number,
 * so painting and updates deal only with the rows on screen. relayout() derives the column count
 * and cell size from the viewport's width, and the geometry methods rely on both. Model changes
 * gather a dirty region and a geometry flag, which one timer flushes together. A mouse press is
 * remembered and ends as a tap, a menu or a long press; the keyboard reaches tap and menu through
 * the current index, but only while its ring shows. A pulse animation runs while a pending card is
 * visible.
 */
#include "widgets/orders/order_grid_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/order_utils/order_axis_utils.h"
#include "utils/order_utils/order_utils.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/pulse.h"
#include "widgets/orders/order_card_painter.h"
#include "widgets/orders/order_grid_model.h"

namespace zunaro {

OrderGridView::OrderGridView(Feedback* feedback, const AuthProvider* session, QWidget* parent)
    : QAbstractItemView(parent), feedback_(feedback) {
  setObjectName(QStringLiteral("OrderGridView"));
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Always shown, so the viewport's width, and with it the column count, does not jump when the
  // list outgrows the screen.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover, true);
  setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; }"));

  model_ = new OrderGridModel(this);
  delegate_ = new OrderCardDelegate(this);
  setItemDelegate(delegate_);
  setModel(model_);
  delegate_->setEnvironment(OrderCardEnvironment::fromSession(session));

  longPress_ = new QTimer(this);
  longPress_->setSingleShot(true);
  longPress_->setInterval(500);
  connect(longPress_, &QTimer::timeout, this, &OrderGridView::longPress);

  pulse_ = new QVariantAnimation(this);
  pulse_->setStartValue(0.0);
  pulse_->setEndValue(1.0);
  pulse_->setDuration(1200);
  pulse_->setEasingCurve(QEasingCurve::InOutCubic);
  // Each step stores the phase in the delegate and repaints the badges alone, not their cards.
  connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    delegate_->setPulse(value.toDouble());
    repaintPulsing();
  });
  frame_ = new QTimer(this);
  frame_->setSingleShot(true);
  connect(frame_, &QTimer::timeout, this, &OrderGridView::flushFrame);
  // Resets and removals arrive by signal, insertions and changes through the overridden slots
  // below; all of them end in scheduleFrame().
  connect(model_, &QAbstractItemModel::modelReset, this,
          [this] { scheduleFrame(viewport()->rect(), true); });
  connect(model_, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int) { updateFrom(first); });
}

void OrderGridView::setCallbacks(OrderCardCallbacks callbacks) {
  callbacks_ = std::move(callbacks);
  // The delegate needs to know about the menu as well, because it lays out the options button;
  // openMenu() asks it again before showing anything.
  delegate_->setHasMenu(static_cast<bool>(callbacks_.onMenuSelected));
  delegate_->setMenuFilter(callbacks_.hasMenu);
  viewport()->update();
}

void OrderGridView::setEnvironment(OrderCardEnvironment env) {
  delegate_->setEnvironment(std::move(env));
  viewport()->update();
}

void OrderGridView::setLongPressInterval(int ms) {
  longPress_->setInterval(ms);
}

QSize OrderGridView::cellSizeFor(int viewportWidth) {
  return cellSizeFor(viewportWidth, OrderGridShape{});
}

// Width 1000, 4 columns, main gap 10, cross gap 16 and ratio 1.5 give a cell width of (1000 - 40 -
// 1) / 4 = 239. The inset is (16 - 10) / 2 = 3, so the card is 233 wide and the cell 155 high. The
// ratio applies to the card, not to the cell.
QSize OrderGridView::cellSizeFor(int viewportWidth, const OrderGridShape& shape) {
  const int columns = std::max(
      1, shape.columns ? shape.columns(viewportWidth) : OrderAxisUtils::axisCount(viewportWidth));
  // The list puts half the main gap around every cell: gaps between cells
  // and at the edges add up to one gap per column. The rest of the cross
  // gap is an inset inside the cell.
  const int gap = shape.mainAxisSpacing / 2 * 2;
  // Cells never get narrower than 40, even if the columns then run past the right edge.
  const int width = std::max(40, (viewportWidth - columns * gap - 1) / columns);
  const int inset = std::max(0, shape.crossAxisSpacing - gap) / 2;
  const int card = width - 2 * inset;
  const double ratio = shape.aspectRatio > 0 ? shape.aspectRatio : 1;
  return {width, static_cast<int>(std::lround(card / ratio))};
}

void OrderGridView::setShape(OrderGridShape shape) {
  shape_ = std::move(shape);
  spacing_ = shape_.mainAxisSpacing / 2;
  // The same inset as in cellSizeFor(). The two must change together, or the card drawn no longer
  // has the shape's ratio.
  delegate_->setHorizontalInset(
      std::max(0, shape_.crossAxisSpacing - shape_.mainAxisSpacing / 2 * 2) / 2);
  relayout();
}

void OrderGridView::setEndSpace(int space) {
  space = std::max(0, space);
  if (space == endSpace_) return;
  endSpace_ = space;
  // Only the scroll range depends on this space, so cells and columns stay as they are.
  updateGeometries();
}

void OrderGridView::setGaps(int column, int row) {
  // Starts from a fresh shape, so a column rule or ratio set earlier returns to its default.
  OrderGridShape shape;
  shape.mainAxisSpacing = row;
  shape.crossAxisSpacing = column;
  setShape(std::move(shape));
}

void OrderGridView::relayout() {
  const int width = viewport()->width();
  // Must follow the same column rule as cellSizeFor(), since the cell's width was divided by that
  // count.
  columns_ = std::max(1, shape_.columns ? shape_.columns(width) : OrderAxisUtils::axisCount(width));
  cell_ = cellSizeFor(width, shape_);
  delegate_->setCellSize(cell_);
  scheduleDelayedItemsLayout();
}

void OrderGridView::resizeEvent(QResizeEvent* event) {
  // Runs before the base handler, which recomputes the scroll range from the columns and cell size
  // set here.
  relayout();
  QAbstractItemView::resizeEvent(event);
  updatePulse();
}

void OrderGridView::showEvent(QShowEvent* event) {
  QAbstractItemView::showEvent(event);
  relayout();
  updatePulse();
}

void OrderGridView::hideEvent(QHideEvent* event) {
  QAbstractItemView::hideEvent(event);
  // Nothing is on screen to animate; showEvent() starts the pulse again if a pending card is
  // visible.
  pulse_->stop();
}

void OrderGridView::scrollContentsBy(int dx, int dy) {
  QAbstractItemView::scrollContentsBy(dx, dy);
  // Scrolling can bring the first pending card into view or take the last one out.
  updatePulse();
}

bool OrderGridView::isPulsing() const {
  return pulse_->state() == QAbstractAnimation::Running;
}

void OrderGridView::updatePulse() {
  // Runs only while a pending card is on screen.
  bool wanted = false;
  if (isVisible()) {
    // The range holds only existing rows, so orderAt() is not null here; an empty grid gives {0,
    // -1} and skips the loop.
    const auto [first, last] = visibleRows();
    for (int row = first; row <= last && !wanted; ++row)
      wanted = OrderCardListDashboard::animates(*model_->orderAt(row));
  }
  // A pulse already running is left alone, so it does not jump back to its start with each update.
  if (wanted && !isPulsing()) {
    startPingPong(pulse_);
  } else if (!wanted && isPulsing()) {
    pulse_->stop();
  }
}

void OrderGridView::repaintPulsing() {
  const auto [first, last] = visibleRows();
  for (int row = first; row <= last; ++row) {
    if (OrderCardListDashboard::animates(*model_->orderAt(row))) {
      const OrderCardLayout card = cardLayout(row);
      if (const OrderCardElement* badge = card.find(OrderCardPart::PendingBadge)) {
        // The margin covers the badge at its largest: for one 200 wide, half the width plus the 3
        // px glow, scaled by 1.04, is 107.1, about 7 px past each side.
        viewport()->update(badge->rect.adjusted(-8, -6, 8, 6).toAlignedRect());
      }
    }
  }
}

OrderCardLayout OrderGridView::cardLayout(int row) const {
  const Order* order = model_->orderAt(row);
  if (!order) return {};
  // Laid out on demand by the delegate, so hit tests and badge repaints work from its layout of
  // the card in its current place.
  return delegate_->layoutFor(*order, visualRect(model_->index(row)));
}

// A point can lie inside a cell and still miss the card, as the layout's hit test decides; the
// index returned is then invalid. `hit` may be null.
QModelIndex OrderGridView::cardAt(const QPoint& point, OrderCardHit* hit) const {
  const QModelIndex index = indexAt(point);
  OrderCardHit where = OrderCardHit::None;
  if (index.isValid()) where = OrderCardListDashboard::hitTest(cardLayout(index.row()), point);
  if (hit) *hit = where;
  return where == OrderCardHit::None ? QModelIndex() : index;
}

void OrderGridView::mousePressEvent(QMouseEvent* event) {
  showKeyboardRing(false);
  // The base handler is not called, so a click does not move the current index the keyboard works
  // from.
  if (event->button() != Qt::LeftButton) return;
  OrderCardHit hit = OrderCardHit::None;
  const QModelIndex index = cardAt(event->position().toPoint(), &hit);
  // Persistent, so it follows its order when live rows arrive above it during the press, and turns
  // invalid when that order is removed.
  pressed_ = index;
  pressedAt_ = event->position().toPoint();
  pressedOnMenu_ = hit == OrderCardHit::MenuButton;
  longPressed_ = false;
  delegate_->setPressed(pressed_);
  if (index.isValid()) {
    viewport()->update(visualRect(index));
    // Holding the options button is no long press; it waits for the release.
    if (!pressedOnMenu_) longPress_->start();
  }
}

void OrderGridView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = cardAt(at);
  // Measured from the last press and used only while a card is still held.
  const bool dragged = (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance();
  if (pressed_.isValid() && (index != QModelIndex(pressed_) || dragged)) {
    // Dragged off the card, or dragged at all (the list pulled down to
    // refresh): no tap, no long press.
    longPress_->stop();
    viewport()->update(visualRect(pressed_));
    pressed_ = QPersistentModelIndex();
    delegate_->setPressed(pressed_);
  }
  delegate_->setHovered(index);
  viewport()->update();
}

void OrderGridView::leaveEvent(QEvent* event) {
  QAbstractItemView::leaveEvent(event);
  delegate_->setHovered(QPersistentModelIndex());
  viewport()->update();
}

void OrderGridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  longPress_->stop();
  // Copied because pressed_ is cleared before the handlers run: they may open a menu or another
  // view, and the card must not stay drawn as pressed.
  const QPersistentModelIndex pressed = pressed_;
  pressed_ = QPersistentModelIndex();
  delegate_->setPressed(pressed_);
  if (!pressed.isValid()) return;
  viewport()->update(visualRect(pressed));
  // The long press has already acted, so the release must not tap as well.
  if (longPressed_) return;
  OrderCardHit hit = OrderCardHit::None;
  const QModelIndex released = cardAt(event->position().toPoint(), &hit);
  if (released != QModelIndex(pressed)) return;
  // The menu needs both press and release on its button. A press on the button released elsewhere
  // on the card does nothing; a press on the card released over the button is a tap.
  if (pressedOnMenu_ && hit == OrderCardHit::MenuButton) {
    openMenu(pressed.row());
  } else if (!pressedOnMenu_) {
    tap(pressed.row());
  }
}

void OrderGridView::longPress() {
  if (!pressed_.isValid()) return;
  // Set even without a callback, so a held press never ends as a tap.
  longPressed_ = true;
  const Order* order = model_->orderAt(pressed_.row());
  if (order && callbacks_.onCardLongPress) callbacks_.onCardLongPress(*order);
}

void OrderGridView::tap(int row) {
  const Order* found = model_->orderAt(row);
  if (!found) return;
  // A copy, because the callback may change the list and leave the pointer dangling.
  const Order order = *found;
  if (callbacks_.onCardTap) {
    callbacks_.onCardTap(order);
    return;
  }
  Feedback* feedback = feedback_;
  if (!feedback) return;
  // Taken by value into the callback below, which runs when the order view closes and so does not
  // need this grid to be alive.
  const std::function<void(const Order&)> returned = callbacks_.onOrderReturned;
  fireAndForget(OrderUtils::openOrder(*feedback, row, order, [returned](const Order& updated, int) {
    if (returned) returned(updated);
  }));
}

QMenu* OrderGridView::openMenu(int row) {
  const Order* found = model_->orderAt(row);
  // The same conditions guard mouse and keyboard: the Menu key on a card without an options button
  // opens nothing.
  if (!found || !delegate_->hasMenuFor(*found) ||
      !OrderCardListDashboard::showsMenuButton(*found, true)) {
    return nullptr;
  }
  // Permissions are read when the menu opens.
  const std::vector<OrderCardMenuEntry> entries =
      OrderCardListDashboard::menuEntries(*found, delegate_->environment().hasPermission);
  if (entries.empty()) return nullptr;
  // The actions carry this copy, so the handler gets the order as it was when the menu opened,
  // even if the list has changed since.
  const Order order = *found;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("orderCardMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setFont(KitPainting::font(14, 500));
  menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 20px 0 12px; }"));
  const auto onSelected = callbacks_.onMenuSelected;
  for (const OrderCardMenuEntry& entry : entries) {
    QAction* action =
        menu->addAction(KitPainting::icon(entry.icon), Translations::tr(entry.labelKey));
    action->setData(entry.value);
    const QString value = entry.value;
    connect(action, &QAction::triggered, this, [onSelected, order, value] {
      if (onSelected) onSelected(order, value);
    });
  }
  const OrderCardLayout card = cardLayout(row);
  const OrderCardElement* button = card.find(OrderCardPart::MenuButton);
  // Opens under the options button, or at the card's top right corner when the layout has none.
  const QPoint below =
      button ? button->rect.bottomLeft().toPoint() : card.rect.topRight().toPoint();
  kit::popupInside(menu, viewport()->mapToGlobal(below), window());
  return menu;
}

// ---- geometry ------------------------------------------------------------------
// Cards of one size in `columns_` columns: `spacing_` around every cell, so
// two cells are 2 * spacing_ apart and the content is one pitch per line.

QRect OrderGridView::cellRect(int row) const {
  const int line = row / columns_;
  const int column = row % columns_;
  return {spacing_ + column * (cell_.width() + 2 * spacing_),
          spacing_ + line * (cell_.height() + 2 * spacing_), cell_.width(), cell_.height()};
}

QRect OrderGridView::visualRect(const QModelIndex& index) const {
  // An index of another model or past the last row has no place and gives an empty rect.
  if (!index.isValid() || index.model() != model_ || index.row() >= model_->rowCount()) return {};
  return cellRect(index.row()).translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex OrderGridView::indexAt(const QPoint& point) const {
  const QPoint at = point + QPoint(horizontalOffset(), verticalOffset());
  if (at.x() < 0 || at.y() < 0) return {};
  const int pitchX = cell_.width() + 2 * spacing_;
  const int pitchY = cell_.height() + 2 * spacing_;
  const int column = at.x() / pitchX;
  const int line = at.y() / pitchY;
  const int x = at.x() - column * pitchX;
  const int y = at.y() - line * pitchY;
  // The gaps belong to no card.
  if (column >= columns_ || x < spacing_ || x >= spacing_ + cell_.width() || y < spacing_ ||
      y >= spacing_ + cell_.height()) {
    return {};
  }
  const qint64 row = qint64(line) * columns_ + column;
  // The last line may be partly filled; its empty places belong to no row.
  return row < model_->rowCount() ? model_->index(int(row)) : QModelIndex();
}

// First and last row, both inclusive, of the lines touching the viewport. With a pitch of 165,
// scroll 330, height 600, 4 columns and 100 rows, the lines are 2 to 5 and the rows 8 to 23. An
// empty grid gives {0, -1}, so loops up to `last` do not run.
std::pair<int, int> OrderGridView::visibleRows() const {
  const int rows = model_->rowCount();
  const int pitchY = cell_.height() + 2 * spacing_;
  if (rows == 0 || pitchY <= 0) return {0, -1};
  const int top = verticalOffset();
  const int firstLine = std::max(0, top / pitchY);
  const int lastLine = (top + viewport()->height()) / pitchY;
  return {std::min(rows, firstLine * columns_), std::min(rows - 1, (lastLine + 1) * columns_ - 1)};
}

int OrderGridView::firstVisibleRow() const {
  const auto [first, last] = visibleRows();
  for (int row = first; row <= last; ++row) {
    // The top line may show only its lower gap. With cells 155 high, spacing 5 and scroll 162, the
    // first line's cards end at -3 and are passed over.
    if (visualRect(model_->index(row)).bottom() >= 0) return row;
  }
  return -1;
}

void OrderGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.model() != model_) return;
  // The gaps above and below count as part of the cell, so a card scrolled to does not stick to
  // the viewport's edge.
  const QRect cell = cellRect(index.row()).adjusted(0, -spacing_, 0, spacing_);
  const int height = viewport()->height();
  const int top = verticalOffset();
  int value = top;
  switch (hint) {
    case PositionAtTop:
      value = cell.top();
      break;
    case PositionAtBottom:
      // QRect's bottom() is the last row of pixels inside the rect, hence the + 1.
      value = cell.bottom() + 1 - height;
      break;
    case PositionAtCenter:
      value = cell.center().y() - height / 2;
      break;
    case EnsureVisible:
      if (cell.top() < top) {
        value = cell.top();
      } else if (cell.bottom() >= top + height) {
        // A cell taller than the viewport is aligned by its top, the smaller of the two values.
        value = std::min(cell.top(), cell.bottom() + 1 - height);
      }
      break;
  }
  verticalScrollBar()->setValue(value);
}

QModelIndex OrderGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int rows = model_->rowCount();
  if (rows == 0) return {};
  const QModelIndex current = currentIndex();
  // No card yet: the keyboard starts on the first.
  if (!current.isValid()) return model_->index(0);
  const int row = current.row();
  // Whole lines per page, and at least one, so the page keys still move in a very low window.
  const int perPage = std::max(1, viewport()->height() / (cell_.height() + 2 * spacing_));
  int next = row;
  switch (action) {
    case MoveLeft:
    case MovePrevious:
      next = row - 1;
      break;
    case MoveRight:
    case MoveNext:
      next = row + 1;
      break;
    case MoveUp:
      next = row - columns_;
      break;
    case MoveDown:
      next = row + columns_;
      break;
    case MovePageUp:
      next = row - perPage * columns_;
      break;
    case MovePageDown:
      next = row + perPage * columns_;
      break;
    case MoveHome:
      next = 0;
      break;
    case MoveEnd:
      next = rows - 1;
      break;
  }
  // Moves past either end stop at the first or last card: with 11 cards in 4 columns, down from
  // row 9 aims at 13 and lands on 10.
  return model_->index(std::clamp(next, 0, rows - 1));
}

int OrderGridView::horizontalOffset() const {
  return 0;
}

int OrderGridView::verticalOffset() const {
  return verticalScrollBar()->value();
}

bool OrderGridView::isIndexHidden(const QModelIndex&) const {
  return false;
}

// Cards are tapped, not selected, so the two selection overrides do nothing.
void OrderGridView::setSelection(const QRect&, QItemSelectionModel::SelectionFlags) {}

QRegion OrderGridView::visualRegionForSelection(const QItemSelection&) const {
  return {};
}

void OrderGridView::updateGeometries() {
  // Qt calls this from the base constructor's setters, before the model exists.
  if (!model_) {
    QAbstractItemView::updateGeometries();
    return;
  }
  // Rounded up: 11 cards in 4 columns need 3 lines. The end space is added only when there is at
  // least one line.
  const int lines = (model_->rowCount() + columns_ - 1) / columns_;
  const int content = lines * (cell_.height() + 2 * spacing_) + (lines > 0 ? endSpace_ : 0);
  QScrollBar* bar = verticalScrollBar();
  bar->setSingleStep(cell_.height() + spacing_);
  bar->setPageStep(viewport()->height());
  // Rows added below never move what is on screen: the value stays.
  bar->setRange(0, std::max(0, content - viewport()->height()));
  QAbstractItemView::updateGeometries();
}

void OrderGridView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // The focus state is stripped here and given back to the ringed card alone.
  const QStyle::State plain = option.state & ~QStyle::State_HasFocus;
  const int focused =
      keyboardRing_ && hasFocus() && currentIndex().isValid() ? currentIndex().row() : -1;
  const auto [first, last] = visibleRows();
  for (int row = first; row <= last; ++row) {
    option.rect = visualRect(model_->index(row));
    // Visible cards outside the area to repaint are skipped, so a badge's pulse does not redraw
    // the whole screen.
    if (!option.rect.intersects(event->rect())) continue;
    option.state = row == focused ? plain | QStyle::State_HasFocus : plain;
    delegate_->paint(&painter, option, model_->index(row));
  }
}

void OrderGridView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex current = currentIndex();
  // The keypad's Enter and arrows carry an extra modifier; without it they match the plain keys.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  const bool taps = (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
                    modifiers == Qt::NoModifier;
  const bool menu = (key == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
                    (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
  // Only a ringed card is acted on: a scanner's code typed while a click
  // left the focus here ends with an Enter that opens nothing.
  if (keyboardRing_ && current.isValid() && (taps || menu)) {
    event->accept();
    // A held key is swallowed but acts once, so it does not open the same order again and again.
    if (event->isAutoRepeat()) return;
    if (taps) {
      tap(current.row());
    } else {
      openMenu(current.row());
    }
    return;
  }
  const bool moves = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                     key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End ||
                     key == Qt::Key_PageUp || key == Qt::Key_PageDown;
  // Shown before the base class moves the current index through moveCursor(), so the first arrow
  // key already reveals the ring.
  if (moves) showKeyboardRing(true);
  QAbstractItemView::keyPressEvent(event);
}

void OrderGridView::keyboardSearch(const QString&) {
  // Typed letters do not move the ring: orders are found with the search.
}

void OrderGridView::focusInEvent(QFocusEvent* event) {
  // The base class goes first because it may choose a current card when there is none, which the
  // ring then marks.
  QAbstractItemView::focusInEvent(event);
  // Reached by Tab: the ring shows where the keyboard is. A click or the
  // window's own focus shows none until a key is pressed.
  const Qt::FocusReason reason = event->reason();
  showKeyboardRing(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                   reason == Qt::ShortcutFocusReason);
}

void OrderGridView::focusOutEvent(QFocusEvent* event) {
  QAbstractItemView::focusOutEvent(event);
  showKeyboardRing(false);
}

void OrderGridView::showKeyboardRing(bool shown) {
  if (keyboardRing_ == shown) return;
  keyboardRing_ = shown;
  // The ring is drawn on the current card alone, so only that card needs repainting.
  if (currentIndex().isValid()) viewport()->update(visualRect(currentIndex()));
}

void OrderGridView::updateFrom(int row) {
  // Every card after a changed row shifts, so all from its line down is repainted; a change above
  // the screen gives a negative top and becomes the whole viewport. cellRect() also works for a
  // row that no longer exists, as after removing the last one, where visualRect() would be empty.
  const QRect from = cellRect(std::max(0, row)).translated(0, -verticalOffset());
  const QRect area = viewport()->rect();
  // Rows moved below the screen only change the scroll range.
  QRegion dirty;
  if (from.top() <= area.bottom())
    dirty = QRect(0, std::max(0, from.top() - spacing_), area.width(), area.height());
  scheduleFrame(dirty, true);
}

void OrderGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>&) {
  if (!topLeft.isValid() || !bottomRight.isValid()) return;
  // A changed order keeps its place, so only its visible cards are marked and the geometry is left
  // alone.
  const auto [first, last] = visibleRows();
  const int from = std::max(first, topLeft.row());
  const int to = std::min(last, bottomRight.row());
  QRegion dirty;
  for (int row = from; row <= to; ++row) dirty += visualRect(model_->index(row));
  // A card changed off screen: nothing to paint now.
  if (!dirty.isEmpty()) scheduleFrame(dirty, false);
}

void OrderGridView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  updateFrom(start);
}

void OrderGridView::scheduleFrame(const QRegion& dirty, bool geometry) {
  frameDirty_ += dirty;
  frameGeometry_ = frameGeometry_ || geometry;
  // A running timer is not restarted; otherwise a steady stream of changes would keep putting the
  // repaint off.
  if (frame_->isActive()) return;
  // The first change after a quiet moment shows on the next pass; a stream
  // of them once a frame.
  const qint64 since = sinceFrame_.isValid() ? sinceFrame_.elapsed() : kFrameMs;
  // If 4 ms have passed since the last flush, the wait is kFrameMs - 4; after a longer pause it is
  // 0.
  frame_->start(int(std::max<qint64>(0, kFrameMs - since)));
}

bool OrderGridView::hasPendingFrame() const {
  return frame_->isActive();
}

void OrderGridView::flushFrame() {
  // Cancels a shot still waiting when the flush is called directly, so the same changes are not
  // flushed twice.
  frame_->stop();
  sinceFrame_.start();
  // The scroll range is settled before the repaint, because fewer rows can pull the scroll value
  // back and move every card.
  if (frameGeometry_) updateGeometries();
  if (!frameDirty_.isEmpty()) viewport()->update(frameDirty_);
  frameGeometry_ = false;
  frameDirty_ = QRegion();
  // The changes just shown may have brought or removed the only pending card on screen.
  updatePulse();
}

}  // namespace zunaro
