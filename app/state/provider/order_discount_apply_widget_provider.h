#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"
#include "provider/order_dialog_deps.h"

namespace zunaro {

// The state of the discount dialog: the kind (a fixed amount or a
// percentage), the typed value and its error. A save hands the updated order
// to the opener; a refusal keeps everything typed.
class OrderDiscountApplyWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(Order order)>;

  static constexpr int kPercentMaxLength = 6;
  static constexpr int kFixedMaxLength = 15;

  OrderDiscountApplyWidgetProvider(OnConfirm onConfirm, Order order, OrderDialogDeps deps,
                                   QObject* parent = nullptr);

  const Order& order() const { return order_; }
  // "fixed" or "percent".
  const QString& discountType() const { return discountType_; }
  bool isPercent() const { return discountType_ == QLatin1String("percent"); }
  TextEditingController& discount() { return discount_; }
  FocusNode& discountFocus() { return discountFocus_; }
  const QString& discountError() const { return discountError_; }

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
  void fail(const char* key);

  OnConfirm onConfirm_;
  Order order_;
  OrderDialogDeps deps_;
  QString discountType_;
  TextEditingController discount_;
  FocusNode discountFocus_;
  QString discountError_;
};

}  // namespace zunaro
