#pragma once

#include <QObject>
#include <QSet>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <utility>

#include "models/order.h"
#include "provider/order_payments_on_screen.h"

namespace zunaro {

// Refunds and deletions of the payments already made on the order. Each is
// confirmed first, once per payment at a time; the payment shows busy while
// its request runs; a lost reply reads the order again. After an Asaas
// refund the user may open the provider's panel. Made and owned by the
// payment dialog's holder.
class OrderPaymentsChanges : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(OrderPaymentsChanges)

 public:
  explicit OrderPaymentsChanges(OrderPaymentsPartDeps deps, QObject* parent = nullptr);

  // The address opened after an Asaas refund, and how it is opened (unset:
  // nothing opens).
  void setProviderPanel(QUrl url) { providerPanelUrl_ = std::move(url); }
  void setOpenLink(std::function<void(const QUrl&)> openLink) { openLink_ = std::move(openLink); }

  // `index` is where the payment was drawn in the order's list.
  [[nodiscard]] QCoro::Task<void> alertRefund(Payment payment, int index);
  // Only while the order may still change; otherwise the warning toast
  // "pedido_fechado_nao_pode_ser_alterado".
  [[nodiscard]] QCoro::Task<void> alertDelete(Payment payment, int index);

 private:
  // Asks first (once per payment at a time), then refunds or deletes.
  [[nodiscard]] QCoro::Task<void> confirmThenChange(Payment payment, int index, bool refund);
  [[nodiscard]] QCoro::Task<void> changePayment(Payment payment, int index, bool refund);
  [[nodiscard]] QCoro::Task<void> tellAsaasRefund();
  // Whether the payment is shown busy, when the dialog still holds it.
  void markBusy(qint64 id, bool busy);

  OrderPaymentsPartDeps deps_;
  QUrl providerPanelUrl_;
  std::function<void(const QUrl&)> openLink_;
  // Payments whose refund or deletion is being confirmed or sent.
  QSet<qint64> asking_;
};

}  // namespace zunaro
