#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"
#include "provider/order_dialog_deps.h"

namespace zunaro {

// The state of the cash change sheet: the cash the customer hands over and
// the change it leaves over what is still due, recomputed on every keystroke
// without a request. A save stores the change on the order.
class OrderCashChangeValueWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnUpdate = std::function<void(Order order)>;

  static constexpr int kCashMaxLength = 15;

  OrderCashChangeValueWidgetProvider(OnUpdate onUpdate, Order order, OrderDialogDeps deps,
                                     QObject* parent = nullptr);

  const Order& order() const { return order_; }
  TextEditingController& cash() { return cash_; }
  FocusNode& cashFocus() { return cashFocus_; }
  const QString& error() const { return error_; }

  // The change: cash minus what is still due, rounded to cents.
  double value() const { return value_; }
  void setValue(double value);

  // With a stored change, the cash field shows what is due plus it; then the
  // field's changes recompute the change (the constructor runs it).
  void init();
  void calculateCashChange();
  // Refuses a negative change; ignored while a save runs.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  OnUpdate onUpdate_;
  Order order_;
  OrderDialogDeps deps_;
  TextEditingController cash_;
  FocusNode cashFocus_;
  QString error_;
  double value_{0};
};

}  // namespace zunaro
