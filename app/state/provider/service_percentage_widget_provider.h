#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"
#include "provider/order_dialog_deps.h"

namespace zunaro {

// The state of the service percentage dialog: the typed percentage (0 to
// 20) and its error. A save hands the updated order to the opener.
class ServicePercentageWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(Order order)>;

  static constexpr int kMaxLength = 4;
  static constexpr double kMaximum = 20;

  ServicePercentageWidgetProvider(OnConfirm onConfirm, Order order, OrderDialogDeps deps,
                                  QObject* parent = nullptr);

  const Order& order() const { return order_; }
  TextEditingController& percentage() { return percentage_; }
  FocusNode& percentageFocus() { return percentageFocus_; }
  const QString& percentageError() const { return percentageError_; }

  // The order's percentage with at least one decimal (10 shows 10.0).
  void init();
  // Validates and saves; ignored while a save runs.
  [[nodiscard]] QCoro::Task<void> confirm();

  // The shortest decimal text, whole numbers with ".0".
  static QString decimalText(double value);

 private:
  OnConfirm onConfirm_;
  Order order_;
  OrderDialogDeps deps_;
  TextEditingController percentage_;
  FocusNode percentageFocus_;
  QString percentageError_;
};

}  // namespace zunaro
