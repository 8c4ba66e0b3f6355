#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

#include "provider/order_money_dialog_provider.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

// The state of the cash change sheet: the cash the customer hands over and
// the change it leaves over what is still due, recomputed on every keystroke
// without a request. A save stores the change on the order.
class OrderCashChangeValueWidgetProvider : public OrderMoneyDialogProvider {
  Q_OBJECT

 public:
  static constexpr int kCashMaxLength = 15;

  OrderCashChangeValueWidgetProvider(OnConfirm onUpdate, Order order, OrderDialogDeps deps,
                                     QObject* parent = nullptr);

  FormTextField<>& cash() { return cash_; }

  // The change: cash minus what is still due, rounded to cents.
  double value() const { return value_; }
  void setValue(double value) { setAndNotify(value_, value); }

  // With a stored change, the cash field shows what is due plus it; then the
  // field's changes recompute the change (the constructor runs it).
  void init();
  void calculateCashChange();
  // Refuses a negative change; ignored while a save runs.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  FormTextField<> cash_;
  double value_{0};
};

}  // namespace zunaro
