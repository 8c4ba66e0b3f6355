/*
 * Draws one order card per grid cell: the index leads to its order, layoutFor places the card in
 * the cell, and the painter draws that layout. Hover, press and pulse are set from outside
 * beforehand and are just read while painting.
 */
#include "widgets/orders/order_card_delegate.h"

#include <QPainter>

#include "widgets/kit/kit_painting.h"
#include "widgets/orders/order_card_painter.h"
#include "widgets/orders/order_grid_model.h"

namespace zunaro {
namespace {

const Order* gridOrderOf(const QModelIndex& index) {
  // Null when the index belongs to another kind of model, such as a proxy; paint then draws
  // nothing.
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
  const OrderCardLayout card = layoutFor(*order, option.rect);
  OrderCardPainter::paint(*painter, card, state);
  if (option.state.testFlag(QStyle::State_HasFocus)) {
    // The keyboard's card: the kit's ring just inside its edge.
    KitPainting::paintFocusRing(*painter, card.rect, card.radius);
  }
}

QSize OrderCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // The size ignores the order, so cells stay uniform whatever a card holds.
  return cell_;
}

}  // namespace zunaro
