#pragma once

#include <QMargins>
#include <QPersistentModelIndex>
#include <QSize>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>

#include "widgets/orders/order_card_list_dashboard.h"

namespace zunaro {

// Paints the cards of an OrderGridModel; the view tells it the cell size,
// the environment and which card is under the pointer.
class OrderCardDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit OrderCardDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  void setEnvironment(OrderCardEnvironment env) { env_ = std::move(env); }
  const OrderCardEnvironment& environment() const { return env_; }
  void setCellSize(QSize size) { cell_ = size; }
  void setHasMenu(bool hasMenu) { hasMenu_ = hasMenu; }
  void setMenuFilter(std::function<bool(const Order&)> filter) { menuFilter_ = std::move(filter); }
  bool hasMenuFor(const Order& order) const {
    return hasMenu_ && (!menuFilter_ || menuFilter_(order));
  }
  void setHovered(const QPersistentModelIndex& index) { hovered_ = index; }
  void setPressed(const QPersistentModelIndex& index) { pressed_ = index; }
  void setPulse(double pulse) { pulse_ = pulse; }
  // Room left free on each side of a card inside its cell.
  void setHorizontalInset(int inset) { inset_ = QMargins(inset, 0, inset, 0); }

  // The card of a row laid out in `rect`.
  OrderCardLayout layoutFor(const Order& order, const QRect& rect) const;

 private:
  OrderCardEnvironment env_;
  QSize cell_{150, 165};
  bool hasMenu_{false};
  std::function<bool(const Order&)> menuFilter_;
  QMargins inset_;
  QPersistentModelIndex hovered_;
  QPersistentModelIndex pressed_;
  double pulse_{0};
};

}  // namespace zunaro
