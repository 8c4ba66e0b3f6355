#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

#include "utils/json.h"

namespace zunaro {

class Order;
struct PaymentResult;

// One payment as sent: its key and what the key stands for.
struct PaymentAttempt {
  QString localId;      // the `local_id` it was sent with
  QString fingerprint;  // the body without the key: amount, surcharge, method, items, note
  double amount{0};
  qint64 methodId{0};  // 0: no method
  // The order's payments when it was sent: a payment not among them with
  // the attempt's amount and method is the attempt's.
  QSet<qint64> knownPayments;

  // What the key stands for, from the body about to be sent.
  static QString fingerprintOf(JsonObject body);
  // The order read after a lost reply lists the attempt's payment.
  bool registeredIn(const Order& order) const;
  // A `duplicated` answer hands back what the key registered first; it
  // stands for this attempt only when amount and method agree.
  bool answeredBy(const PaymentResult& result) const;
};

// Payment attempts whose outcome is unknown, by order id: the reply was lost
// and the order could not be read since, so nobody knows whether the server
// registered the payment. It lives in the scope, not in the payment dialog,
// so a dialog opened again on the order reuses the attempt's key and refuses
// a new payment until a read of the order tells what happened.
class PendingPayments {
 public:
  std::optional<PaymentAttempt> unknown(const QString& orderId) const;
  void markUnknown(const QString& orderId, PaymentAttempt attempt);
  // A read of the order told what happened.
  void settle(const QString& orderId);

 private:
  QHash<QString, PaymentAttempt> unknown_;
};

}  // namespace zunaro
