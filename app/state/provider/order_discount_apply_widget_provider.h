#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

#include "provider/order_money_dialog_provider.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

// The state of the discount dialog: the kind (a fixed amount or a
// percentage), the typed value and its error. A save hands the updated order
// to the opener; a refusal keeps everything typed.
class OrderDiscountApplyWidgetProvider : public OrderMoneyDialogProvider {
  Q_OBJECT

 public:
  static constexpr int kPercentMaxLength = 6;
  static constexpr int kFixedMaxLength = 15;

  OrderDiscountApplyWidgetProvider(OnConfirm onConfirm, Order order, OrderDialogDeps deps,
                                   QObject* parent = nullptr);

  // "fixed" or "percent".
  const QString& discountType() const { return discountType_; }
  bool isPercent() const { return discountType_ == QLatin1String("percent"); }
  FormTextField<>& discount() { return discount_; }

  // Fills the field for the current kind (the constructor runs it).
  void init();
  // Another kind empties the field and its error; the same kind does nothing.
  void setDiscountType(const QString& kind);
  // Validates and saves; ignored while a save runs.
  [[nodiscard]] QCoro::Task<void> confirm();

  // 10 gives "10", 12.5 gives "12.50".
  static QString formatPercent(double value);
  // What the percent field keeps of an edit: only digits, "." and ",".
  static QString percentAccepted(const QString& before, const QString& after);

 private:
  void resetControllerForType();

  QString discountType_;
  FormTextField<> discount_;
};

}  // namespace zunaro
