#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "models/order.h"

namespace zunaro {

// The open orders as the parts of their holder see them: they read the
// list and change it only through these, so that the view hears of every
// row that changed. The open orders' holder is the one that keeps them.
class OpenedOrdersRows {
 public:
  virtual ~OpenedOrdersRows() = default;

  // The orders as the board shows them.
  virtual const QList<Order>& items() const = 0;
  // The row of the order with that id; -1 when it is not listed.
  virtual int rowOf(const QString& id) const = 0;
  // Sets or clears the batch mark of one row, or clears every mark.
  virtual void setMarked(int row, bool marked) = 0;
  virtual void clearMarks() = 0;
  // Removes the orders that match; answers how many left.
  virtual int removeOrdersIf(const std::function<bool(const Order&)>& match) = 0;
  // The offline copy is written again a moment later.
  virtual void saveCopy() = 0;
};

}  // namespace zunaro
