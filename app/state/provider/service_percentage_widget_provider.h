#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

#include "provider/order_money_dialog_provider.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

// The state of the service percentage dialog: the typed percentage (0 to
// 20) and its error. A save hands the updated order to the opener.
class ServicePercentageWidgetProvider : public OrderMoneyDialogProvider {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = 4;
  static constexpr double kMaximum = 20;

  ServicePercentageWidgetProvider(OnConfirm onConfirm, Order order, OrderDialogDeps deps,
                                  QObject* parent = nullptr);

  FormTextField<>& percentage() { return percentage_; }

  // The order's percentage as people read it (10 shows 10, 12.5 shows 12,5).
  void init();
  // Validates and saves; ignored while a save runs.
  [[nodiscard]] QCoro::Task<void> confirm();

  // The percentage in the interface language, whole numbers without decimals.
  static QString decimalText(double value);

 private:
  FormTextField<> percentage_;
};

}  // namespace zunaro
