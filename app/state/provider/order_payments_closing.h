#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include "provider/order_payments_on_screen.h"
#include "utils/json.h"

namespace zunaro {

class OrderPaymentsCloseDate;

// Closing the order from the payment dialog: paid off, or as credit
// ("fiado"). Each close is confirmed first (counted as a request, so a
// second press waits for it) and refused while a payment of the order has
// an unknown outcome. A close whose reply is lost reads the order again and
// counts as done when the order read is closed. Made and owned by the
// dialog's holder.
class OrderPaymentsClosing : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(OrderPaymentsClosing)

 public:
  // `closeDate` must outlive it.
  OrderPaymentsClosing(OrderPaymentsPartDeps deps, const OrderPaymentsCloseDate& closeDate,
                       QObject* parent = nullptr);

  [[nodiscard]] QCoro::Task<void> closeOrder();
  [[nodiscard]] QCoro::Task<void> closeAsCredit();

  // `value` of a close: the pending total rounded to cents with two
  // decimals; "0.00" when nothing is left to pay.
  static QString closeValueText(double pendingTotal);

 private:
  // False, with the count given back, when the close does not go ahead.
  [[nodiscard]] QCoro::Task<bool> closeConfirmed(QString question, QString confirmLabel);
  // Runs with loading set and one request counted; clears both.
  [[nodiscard]] QCoro::Task<void> sendClose(JsonObject body, bool credit);

  OrderPaymentsPartDeps deps_;
  const OrderPaymentsCloseDate& closeDate_;
};

}  // namespace zunaro
