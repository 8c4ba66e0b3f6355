#pragma once

#include <QAbstractListModel>

#include <vector>

#include "models/order.h"
#include "provider/list_edit.h"

namespace zunaro {

// The orders of one grid, one row each. The delegate reads the records by
// row (no copy through QVariant per paint); the display role is the name.
//
// A holder that tells its edits (ListEdit) has them applied here row by
// row: a live event costs a copy of the order it brought, never a copy of
// the whole board (the grid repaints once a frame, OrderGridView).
class OrderGridModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit OrderGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const std::vector<Order>& orders() const { return orders_; }
  // Null for a row out of range.
  const Order* orderAt(int row) const;
  // Replaces every row at once.
  void setOrders(std::vector<Order> orders);
  // Puts `order` in place of the row with its id; false when none has it.
  bool replaceOrder(const Order& order);
  // The row of the order with this id, or -1.
  int rowOf(const QString& id) const;

  // One edit of the holder's list with the rows it brought: the whole list
  // for a reset, the `count` rows from `first` for an insertion or a change,
  // none for a removal.
  void apply(const ListEdit& edit, std::vector<Order> rows);
  // Orders copied into the model so far (a whole-board copy shows here).
  qint64 copiedOrders() const { return copied_; }

 private:
  std::vector<Order> orders_;
  qint64 copied_{0};
};

}  // namespace zunaro
