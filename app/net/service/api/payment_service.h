#pragma once

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "models/payment.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// What a payment call answered: the whole updated order when `data` held
// one under `order`, else the bare payment when `data` was one. A save the
// server had already taken (same `local_id`) says `duplicated`.
struct PaymentResult {
  std::optional<Order> order;
  std::optional<Payment> payment;
  bool duplicated{false};
};

// The calls on an order's payments. Each sends one request with the REST
// client's shared cancel token or the caller's own (through `options`, so a
// dismissed loading dialog cancels only its own call) and never throws.
//
// Used by the payment and closing dialog (save, refund, remove).
class PaymentService {
 public:
  // POST payments/ with the body as given, the caller's `local_id` included:
  // a repeat after a lost reply gets the first payment back, not a second.
  // `data` must be a map.
  [[nodiscard]] static QCoro::Task<ApiReply<PaymentResult>> save(Api& api, Json body,
                                                                 ApiCallOptions options = {});
  // POST payments/{id}/refund, no body: an online payment back to the payer.
  [[nodiscard]] static QCoro::Task<ApiReply<PaymentResult>> refund(Api& api, qint64 paymentId,
                                                                   ApiCallOptions options = {});
  // DELETE payments/{id}, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<PaymentResult>> remove(Api& api, qint64 paymentId,
                                                                   ApiCallOptions options = {});

  // The reading of a success's body, public for its tests.
  static PaymentResult resultOf(const Json& body, bool dataRequired);
};

}  // namespace zunaro
