#include "widgets/orders/order_grid_view.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

#include "feedback/feedback.h"
#include "main/app_access.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/order_utils/order_axis_utils.h"
#include "utils/order_utils/order_utils.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/pulse.h"
#include "widgets/orders/order_grid_model.h"

namespace zunaro {
namespace {

const Order* gridOrderOf(const QModelIndex& index) {
  const auto* model = qobject_cast<const OrderGridModel*>(index.model());
  return model ? model->orderAt(index.row()) : nullptr;
}

}  // namespace

OrderCardDelegate::OrderCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

OrderCardLayout OrderCardDelegate::layoutFor(const Order& order, const QRect& rect) const {
  return OrderCardListDashboard::layout(order, env_, QRectF(rect.marginsRemoved(inset_)),
                                        hasMenuFor(order));
}

void OrderCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const Order* order = gridOrderOf(index);
  if (!order) return;
  OrderCardPaintState state;
  state.hovered = hovered_.isValid() && hovered_ == index;
  state.pressed = pressed_.isValid() && pressed_ == index;
  state.pulse = pulse_;
  OrderCardListDashboard::paint(*painter, layoutFor(*order, option.rect), state);
}

QSize OrderCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return cell_;
}

OrderGridView::OrderGridView(Feedback* feedback, QWidget* parent)
    : QListView(parent), feedback_(feedback) {
  setObjectName(QStringLiteral("OrderGridView"));
  setViewMode(QListView::ListMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setLayoutMode(QListView::Batched);
  setBatchSize(200);
  setSpacing(kGap / 2);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover, true);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));

  model_ = new OrderGridModel(this);
  delegate_ = new OrderCardDelegate(this);
  setItemDelegate(delegate_);
  setModel(model_);
  delegate_->setEnvironment(OrderCardEnvironment::fromSession(currentAuthProvider()));

  longPress_ = new QTimer(this);
  longPress_->setSingleShot(true);
  longPress_->setInterval(500);
  connect(longPress_, &QTimer::timeout, this, &OrderGridView::longPress);

  pulse_ = new QVariantAnimation(this);
  pulse_->setStartValue(0.0);
  pulse_->setEndValue(1.0);
  pulse_->setDuration(1200);
  pulse_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    delegate_->setPulse(value.toDouble());
    repaintPulsing();
  });
  connect(model_, &QAbstractItemModel::modelReset, this, &OrderGridView::updatePulse);
  connect(model_, &QAbstractItemModel::dataChanged, this, &OrderGridView::updatePulse);
}

void OrderGridView::setCallbacks(OrderCardCallbacks callbacks) {
  callbacks_ = std::move(callbacks);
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

QSize OrderGridView::cellSizeFor(int viewportWidth, const OrderGridShape& shape) {
  const int columns = std::max(
      1, shape.columns ? shape.columns(viewportWidth) : OrderAxisUtils::axisCount(viewportWidth));
  // The list puts half the main gap around every cell: gaps between cells
  // and at the edges add up to one gap per column. The rest of the cross
  // gap is an inset inside the cell.
  const int gap = shape.mainAxisSpacing / 2 * 2;
  const int width = std::max(40, (viewportWidth - columns * gap - 1) / columns);
  const int inset = std::max(0, shape.crossAxisSpacing - gap) / 2;
  const int card = width - 2 * inset;
  const double ratio = shape.aspectRatio > 0 ? shape.aspectRatio : 1;
  return {width, static_cast<int>(std::lround(card / ratio))};
}

void OrderGridView::setShape(OrderGridShape shape) {
  shape_ = std::move(shape);
  setSpacing(shape_.mainAxisSpacing / 2);
  delegate_->setHorizontalInset(
      std::max(0, shape_.crossAxisSpacing - shape_.mainAxisSpacing / 2 * 2) / 2);
  relayout();
}

void OrderGridView::setGaps(int column, int row) {
  OrderGridShape shape;
  shape.mainAxisSpacing = row;
  shape.crossAxisSpacing = column;
  setShape(std::move(shape));
}

void OrderGridView::relayout() {
  const int width = viewport()->width();
  columns_ = std::max(1, shape_.columns ? shape_.columns(width) : OrderAxisUtils::axisCount(width));
  delegate_->setCellSize(cellSizeFor(width, shape_));
  scheduleDelayedItemsLayout();
}

void OrderGridView::resizeEvent(QResizeEvent* event) {
  relayout();
  QListView::resizeEvent(event);
  updatePulse();
}

void OrderGridView::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  relayout();
  updatePulse();
}

void OrderGridView::hideEvent(QHideEvent* event) {
  QListView::hideEvent(event);
  pulse_->stop();
}

void OrderGridView::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  updatePulse();
}

bool OrderGridView::isPulsing() const {
  return pulse_->state() == QAbstractAnimation::Running;
}

void OrderGridView::updatePulse() {
  // Runs only while a pending card is on screen.
  bool wanted = false;
  if (isVisible()) {
    const QRect area = viewport()->rect();
    const QModelIndex first = indexAt(area.topLeft() + QPoint(kGap, kGap));
    const int start = first.isValid() ? first.row() : 0;
    for (int row = start; row < model_->rowCount(); ++row) {
      const QRect rect = visualRect(model_->index(row));
      if (rect.top() > area.bottom()) break;
      if (rect.intersects(area) && OrderCardListDashboard::animates(*model_->orderAt(row))) {
        wanted = true;
        break;
      }
    }
  }
  if (wanted && !isPulsing()) {
    startPingPong(pulse_);
  } else if (!wanted && isPulsing()) {
    pulse_->stop();
  }
}

void OrderGridView::repaintPulsing() {
  const QRect area = viewport()->rect();
  const QModelIndex first = indexAt(area.topLeft() + QPoint(kGap, kGap));
  for (int row = first.isValid() ? first.row() : 0; row < model_->rowCount(); ++row) {
    const QRect rect = visualRect(model_->index(row));
    if (rect.top() > area.bottom()) break;
    if (!rect.intersects(area)) continue;
    if (OrderCardListDashboard::animates(*model_->orderAt(row))) {
      const OrderCardLayout card = cardLayout(row);
      if (const OrderCardElement* badge = card.find(OrderCardPart::PendingBadge)) {
        viewport()->update(badge->rect.adjusted(-8, -6, 8, 6).toAlignedRect());
      }
    }
  }
}

OrderCardLayout OrderGridView::cardLayout(int row) const {
  const Order* order = model_->orderAt(row);
  if (!order) return {};
  return delegate_->layoutFor(*order, visualRect(model_->index(row)));
}

QModelIndex OrderGridView::cardAt(const QPoint& point, OrderCardHit* hit) const {
  const QModelIndex index = indexAt(point);
  OrderCardHit where = OrderCardHit::None;
  if (index.isValid()) where = OrderCardListDashboard::hitTest(cardLayout(index.row()), point);
  if (hit) *hit = where;
  return where == OrderCardHit::None ? QModelIndex() : index;
}

void OrderGridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  OrderCardHit hit = OrderCardHit::None;
  const QModelIndex index = cardAt(event->position().toPoint(), &hit);
  pressed_ = index;
  pressedOnMenu_ = hit == OrderCardHit::MenuButton;
  longPressed_ = false;
  delegate_->setPressed(pressed_);
  if (index.isValid()) {
    viewport()->update(visualRect(index));
    if (!pressedOnMenu_) longPress_->start();
  }
}

void OrderGridView::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex index = cardAt(event->position().toPoint());
  if (pressed_.isValid() && index != QModelIndex(pressed_)) {
    // Dragged off the card: no tap, no long press.
    longPress_->stop();
    viewport()->update(visualRect(pressed_));
    pressed_ = QPersistentModelIndex();
    delegate_->setPressed(pressed_);
  }
  delegate_->setHovered(index);
  viewport()->update();
}

void OrderGridView::leaveEvent(QEvent* event) {
  QListView::leaveEvent(event);
  delegate_->setHovered(QPersistentModelIndex());
  viewport()->update();
}

void OrderGridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  longPress_->stop();
  const QPersistentModelIndex pressed = pressed_;
  pressed_ = QPersistentModelIndex();
  delegate_->setPressed(pressed_);
  if (!pressed.isValid()) return;
  viewport()->update(visualRect(pressed));
  if (longPressed_) return;
  OrderCardHit hit = OrderCardHit::None;
  const QModelIndex released = cardAt(event->position().toPoint(), &hit);
  if (released != QModelIndex(pressed)) return;
  if (pressedOnMenu_ && hit == OrderCardHit::MenuButton) {
    openMenu(pressed.row());
  } else if (!pressedOnMenu_) {
    tap(pressed.row());
  }
}

void OrderGridView::longPress() {
  if (!pressed_.isValid()) return;
  longPressed_ = true;
  const Order* order = model_->orderAt(pressed_.row());
  if (order && callbacks_.onCardLongPress) callbacks_.onCardLongPress(*order);
}

void OrderGridView::tap(int row) {
  const Order* found = model_->orderAt(row);
  if (!found) return;
  const Order order = *found;
  if (callbacks_.onCardTap) {
    callbacks_.onCardTap(order);
    return;
  }
  Feedback* feedback = feedback_ ? feedback_ : appFeedback();
  if (!feedback) return;
  const std::function<void(const Order&)> returned = callbacks_.onOrderReturned;
  fireAndForget(OrderUtils::openOrder(*feedback, row, order, [returned](const Order& updated, int) {
    if (returned) returned(updated);
  }));
}

QMenu* OrderGridView::openMenu(int row) {
  const Order* found = model_->orderAt(row);
  if (!found || !delegate_->hasMenuFor(*found) ||
      !OrderCardListDashboard::showsMenuButton(*found, true)) {
    return nullptr;
  }
  // Permissions are read when the menu opens.
  const std::vector<OrderCardMenuEntry> entries =
      OrderCardListDashboard::menuEntries(*found, delegate_->environment().hasPermission);
  if (entries.empty()) return nullptr;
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
  const QPoint below =
      button ? button->rect.bottomLeft().toPoint() : card.rect.topRight().toPoint();
  kit::popupInside(menu, viewport()->mapToGlobal(below), window());
  return menu;
}

}  // namespace zunaro
