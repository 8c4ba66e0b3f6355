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

  // The order's percentage with a point and at least one decimal (10 shows
  // 10.0), in every language: it is read back as typed.
  void init();
  // Validates and saves; ignored while a save runs.
  [[nodiscard]] QCoro::Task<void> confirm();

  // The shortest decimal text with a point, whole numbers with ".0".
  static QString decimalText(double value);

 private:
  FormTextField<> percentage_;
};

}  // namespace zunaro
