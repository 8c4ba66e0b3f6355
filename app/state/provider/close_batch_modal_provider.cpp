/*
 * Keeps the one payment method chosen for closing a batch and hands it to the confirm callback.
 * The choice comes from a picker function set after construction, and confirm refuses while a
 * required method is missing.
 */
#include "provider/close_batch_modal_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "translations/translations.h"

namespace zunaro {

CloseBatchModalProvider::CloseBatchModalProvider(OnConfirm onConfirm, bool paymentRequired,
                                                 Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      onConfirm_(std::move(onConfirm)),
      paymentRequired_(paymentRequired) {}

QString CloseBatchModalProvider::description() const {
  return chosen_ ? chosen_->name : Translations::tr(QStringLiteral("toque_para_selecionar"));
}

QCoro::Task<void> CloseBatchModalProvider::openPaymentMethodSelection() {
  QPointer<CloseBatchModalProvider> self(this);
  try {
    // Until a picker has been set, asking for a selection does nothing.
    if (!picker_) co_return;
    QCoro::Task<QList<PaymentMethod>> shown = picker_();
    const QList<PaymentMethod> picked = co_await std::move(shown);
    // Closing the picker without a choice keeps the method chosen before.
    if (!self || picked.isEmpty()) co_return;
    chosen_ = picked.first();
    notifyListeners();
  } catch (const std::exception& error) {
    if (self && feedback()) {
      feedback()->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

bool CloseBatchModalProvider::confirm() {
  // When no method is required the callback receives an empty optional; true is returned even if
  // no callback was given.
  if (!chosen_ && paymentRequired_) {
    if (feedback()) {
      feedback()->toast(Translations::tr(QStringLiteral("selecione_uma_forma_de_pagamento")),
                        ToastOverlayTypeEnum::warn);
    }
    return false;
  }
  if (onConfirm_) onConfirm_(chosen_);
  return true;
}

}  // namespace zunaro
