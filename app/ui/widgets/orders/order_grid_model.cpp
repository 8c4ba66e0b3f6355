/*
 * Holds a grid's orders in one vector and pairs each change with the matching model signals, so a
 * view can react to just the rows touched. apply() turns a holder's edit into an insertion,
 * removal, change or reset and trims its range to the rows present. Pointers from orderAt() lead
 * into the vector and last only until its rows change.
 */
#include "widgets/orders/order_grid_model.h"

#include <algorithm>
#include <iterator>

namespace zunaro {

OrderGridModel::OrderGridModel(QObject* parent) : QAbstractListModel(parent) {}

int OrderGridModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent is one of the rows, and rows have no children.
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
  // Counted before the move, which takes the contents away.
  copied_ += qint64(orders.size());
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

void OrderGridModel::apply(const ListEdit& edit, std::vector<Order> rows) {
  copied_ += qint64(rows.size());
  const int size = int(orders_.size());
  switch (edit.kind) {
    case ListEdit::Kind::reset:
      beginResetModel();
      orders_ = std::move(rows);
      endResetModel();
      return;
    case ListEdit::Kind::inserted: {
      const int count = int(rows.size());
      if (count == 0) return;
      // An insertion past the end is appended: with 10 rows, one aimed at 14 lands at 10.
      const int first = std::clamp(edit.first, 0, size);
      beginInsertRows({}, first, first + count - 1);
      orders_.insert(orders_.begin() + first, std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
      endInsertRows();
      return;
    }
    case ListEdit::Kind::removed: {
      const int first = std::clamp(edit.first, 0, size);
      // With 10 rows, removing 5 from row 8 takes only rows 8 and 9.
      const int last = std::min(size, edit.first + edit.count) - 1;
      if (last < first) return;
      beginRemoveRows({}, first, last);
      orders_.erase(orders_.begin() + first, orders_.begin() + last + 1);
      endRemoveRows();
      return;
    }
    case ListEdit::Kind::changed: {
      const int first = std::clamp(edit.first, 0, size);
      // A change never grows the list: of 5 orders for row 8 of 10, two are used.
      const int count = std::min(int(rows.size()), size - first);
      if (count <= 0) return;
      std::move(rows.begin(), rows.begin() + count, orders_.begin() + first);
      Q_EMIT dataChanged(index(first), index(first + count - 1));
      return;
    }
  }
}

}  // namespace zunaro
