/*
 * Records, refunds and removes payments, decoding the three replies into one result type. Each
 * method passes its Api task and a decodePayment instance to replyWith; the template flag says
 * whether missing `data` is an error, and resultOf then fills in an order, a payment or neither.
 */
#include "service/api/payment_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {
namespace {

constexpr const char* kPayments = "payments/";

// A saved payment's reply must carry `data`; a refund's or a removal's may not.
template <bool DataRequired>
ApiReply<PaymentResult> decodePayment(const ApiResult& result) {
  // DataRequired is a template constant, so the lambda needs no capture and each instance is a
  // plain function that replyWith can take.
  return decodeReply<PaymentResult>(
      result, [](const Json& reply) { return PaymentService::resultOf(reply, DataRequired); });
}

}  // namespace

PaymentResult PaymentService::resultOf(const Json& body, bool dataRequired) {
  PaymentResult result;
  const Json& data = detail::dataOf(body);
  if (!data.is_object()) {
    if (dataRequired) detail::throwMalformed("data não é um mapa");
    // Leaves before the flag is read, so `duplicated` keeps its initial value.
    return result;
  }
  const JsonObject& map = data.as_object();
  // An `order` object wins: data with both `id` and `order` fills only the order. Otherwise a save
  // always reads `data` as the payment, while a refund or removal does so only if `id` is present.
  if (const Json* order = map.if_contains("order"); order && order->is_object()) {
    result.order = Order::fromMap(*order);
  } else if (dataRequired || map.contains("id")) {
    result.payment = Payment::fromMap(data);
  }
  result.duplicated = duplicatedFlag(body);
  return result;
}

QCoro::Task<ApiReply<PaymentResult>> PaymentService::save(Api& api, Json body,
                                                          ApiCallOptions options) {
  return replyWith(api.post(QLatin1String(kPayments), std::move(body), std::move(options)),
                   decodePayment<true>);
}

QCoro::Task<ApiReply<PaymentResult>> PaymentService::refund(Api& api, qint64 paymentId,
                                                            ApiCallOptions options) {
  return replyWith(
      api.postBare(idPath(kPayments, paymentId) + QStringLiteral("/refund"), std::move(options)),
      decodePayment<false>);
}

QCoro::Task<ApiReply<PaymentResult>> PaymentService::remove(Api& api, qint64 paymentId,
                                                            ApiCallOptions options) {
  return replyWith(api.del(idPath(kPayments, paymentId), std::move(options)), decodePayment<false>);
}

}  // namespace zunaro
