/*
 * Recognises the payment of an attempt whose reply was lost, and keeps such attempts by order id.
 * An order read from the server settles the question through registeredIn, a payment reply through
 * answeredBy. PendingPayments only stores: the caller marks, asks and settles.
 */
#include "utils/pending_payments.h"

#include <QtMath>

#include "models/order.h"
#include "service/api/payment_service.h"

namespace zunaro {
namespace {

bool pendingPaymentIsAttempt(const Payment& payment, const PaymentAttempt& attempt) {
  // Within half a cent counts as equal: 10.00 matches 10.004 but not 10.01.
  return !payment.deletedAt && !attempt.knownPayments.contains(payment.id) &&
         qAbs(payment.value - attempt.amount) < 0.005 &&
         payment.paymentMethodId == attempt.methodId;
}

}  // namespace

QString PaymentAttempt::fingerprintOf(JsonObject body) {
  // The body is a copy, so the caller's keeps its key.
  body.erase("local_id");
  return writeJsonString(Json(std::move(body)));
}

bool PaymentAttempt::registeredIn(const Order& order) const {
  for (const Payment& payment : order.payments) {
    if (pendingPaymentIsAttempt(payment, *this)) return true;
  }
  return false;
}

bool PaymentAttempt::answeredBy(const PaymentResult& result) const {
  // A payment in the reply decides alone, even when it disagrees; the order is the fallback.
  if (result.payment) {
    return qAbs(result.payment->value - amount) < 0.005 &&
           result.payment->paymentMethodId == methodId;
  }
  return result.order && registeredIn(*result.order);
}

std::optional<PaymentAttempt> PendingPayments::unknown(const QString& orderId) const {
  const auto found = unknown_.constFind(orderId);
  if (found == unknown_.constEnd()) return std::nullopt;
  return *found;
}

void PendingPayments::markUnknown(const QString& orderId, PaymentAttempt attempt) {
  // Replaces an earlier attempt on the same order.
  unknown_.insert(orderId, std::move(attempt));
}

void PendingPayments::settle(const QString& orderId) {
  unknown_.remove(orderId);
}

}  // namespace zunaro
