#include "widgets/orders/order_grid_model.h"

namespace zunaro {

OrderGridModel::OrderGridModel(QObject* parent) : QAbstractListModel(parent) {}

int OrderGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(orders_.size());
}

QVariant OrderGridModel::data(const QModelIndex& index, int role) const {
  const Order* order = orderAt(index.row());
  if (!order || !index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return order->name;
  return {};
}

const Order* OrderGridModel::orderAt(int row) const {
  if (row < 0 || row >= static_cast<int>(orders_.size())) return nullptr;
  return &orders_[static_cast<std::size_t>(row)];
}

void OrderGridModel::setOrders(std::vector<Order> orders) {
  beginResetModel();
  orders_ = std::move(orders);
  endResetModel();
}

bool OrderGridModel::replaceOrder(const Order& order) {
  const int row = rowOf(order.id);
  if (row < 0) return false;
  orders_[static_cast<std::size_t>(row)] = order;
  const QModelIndex changed = index(row);
  Q_EMIT dataChanged(changed, changed);
  return true;
}

int OrderGridModel::rowOf(const QString& id) const {
  for (std::size_t i = 0; i < orders_.size(); ++i) {
    if (orders_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace zunaro
