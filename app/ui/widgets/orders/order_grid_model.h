#pragma once

#include <QAbstractListModel>

#include <vector>

#include "models/order.h"

namespace zunaro {

// The orders of one grid, one row each. The delegate reads the records by
// row (no copy through QVariant per paint); the display role is the name.
class OrderGridModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit OrderGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const std::vector<Order>& orders() const { return orders_; }
  // Null for a row out of range.
  const Order* orderAt(int row) const;
  void setOrders(std::vector<Order> orders);
  // Puts `order` in place of the row with its id; false when none has it.
  bool replaceOrder(const Order& order);
  // The row of the order with this id, or -1.
  int rowOf(const QString& id) const;

 private:
  std::vector<Order> orders_;
};

}  // namespace zunaro
