#pragma once

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

class Api;
class DialogService;

// The order's payments, as far as this build goes: the payments made, each
// with its method and amount, and a close button. Closing reads the order
// again from the server, so a refund made meanwhile (online payments are
// refunded at the gateway) reaches whoever opened it. The payment and
// close screen with its totals and new payments comes with the payments
// screens.
class OrderPaymentsWidget : public KitDialog {
  Q_OBJECT

 public:
  explicit OrderPaymentsWidget(const Order& order, QWidget* parent = nullptr);

  // Shows the dialog over the main window and completes with the order as
  // the server has it once the dialog closed (the order as given when it
  // cannot be read).
  [[nodiscard]] static QCoro::Task<std::optional<Order>> open(Api& api, DialogService& dialogs,
                                                              Order order);
};

}  // namespace zunaro
