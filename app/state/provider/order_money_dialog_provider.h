#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "provider/order_dialog_deps.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

// The base of the order's money dialogs' holders (cover charge, discount,
// service percentage, cash change): the order a dialog changes, what it
// works with, and the opener's callback that gets the order once the server
// took the change.
class OrderMoneyDialogProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(Order order)>;

  const Order& order() const { return order_; }

 protected:
  OrderMoneyDialogProvider(OnConfirm onConfirm, Order order, OrderDialogDeps deps, QObject* parent);

  // Refuses what was typed in `field`: `key`'s text under it, the focus
  // there and any save over, in one notification.
  void refuse(FormTextField<>& field, const char* key);
  // The change went through: the save is over, then the opener gets the
  // held order.
  void confirmed();

  OnConfirm onConfirm_;
  Order order_;
  OrderDialogDeps deps_;
};

}  // namespace zunaro
