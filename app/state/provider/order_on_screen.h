#pragma once

#include <QCoroTask>

#include "models/order.h"

namespace zunaro {

// The order on screen as the order view's action holders see it: they read
// it, change it in place or replace it, and load it again. The order view's
// holder is the one that keeps it. After every wait an action finds its
// line again by id; it never keeps a reference into the order across one.
class OrderOnScreen {
 public:
  virtual ~OrderOnScreen() = default;

  virtual const Order& order() const = 0;
  // The order to change in place; `orderChanged()` then tells the view.
  virtual Order& changeOrder() = 0;
  virtual void orderChanged() = 0;
  // Replaces the order; its lines come without check marks.
  virtual void setOrder(Order order) = 0;
  // Fetches the order again; never throws.
  [[nodiscard]] virtual QCoro::Task<void> loadOrder() = 0;
  virtual bool hasMarkedItems() const = 0;
  // The view shows it is busy while a request about the whole order runs;
  // nothing once the view is disposed.
  virtual void setBusy(bool busy) = 0;
  // The order was declined: the view closes, handing it to its opener.
  virtual void declineOrder(Order order) = 0;
  // The view was disposed: it shows nothing any more.
  virtual bool viewDisposed() const = 0;
};

}  // namespace zunaro
