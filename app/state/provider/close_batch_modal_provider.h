#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/payment_method.h"
#include "provider/notifier_default.h"

namespace zunaro {

// The state of the batch close dialog: the one payment method every marked
// order is closed with, or none.
class CloseBatchModalProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(std::optional<PaymentMethod>)>;
  // Shows the payment-method picker for one choice and completes with what
  // it reported (empty when closed without a choice).
  using PaymentPicker = std::function<QCoro::Task<QList<PaymentMethod>>()>;

  // paymentRequired: the company's configuration asks for a method.
  CloseBatchModalProvider(OnConfirm onConfirm, bool paymentRequired, Feedback* feedback = nullptr,
                          QObject* parent = nullptr);

  const std::optional<PaymentMethod>& chosen() const { return chosen_; }
  // The chosen method's name, or "toque_para_selecionar".
  QString description() const;

  void setPaymentPicker(PaymentPicker picker) { picker_ = std::move(picker); }
  // The first method the picker reports becomes the chosen one.
  [[nodiscard]] QCoro::Task<void> openPaymentMethodSelection();
  // False (and a warning) when a method is required and none is chosen;
  // otherwise hands the choice to onConfirm and answers true, so the
  // dialog closes.
  bool confirm();

 private:
  OnConfirm onConfirm_;
  bool paymentRequired_{false};
  PaymentPicker picker_;
  std::optional<PaymentMethod> chosen_;
};

}  // namespace zunaro
