/*
 * Lists, saves, changes and removes payment methods, decoding replies into a typed page, a single
 * record or plain `data`. The paged shortcut builds a body and goes through list, while the writes
 * and the removal share one path prefix.
 */
#include "service/api/payment_method_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {
namespace {

// The trailing slash matters: save posts to this text as it is, and update and remove pass it to
// idPath with the integer id.
constexpr const char* kMethods = "payment-method/";

}  // namespace

QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> PaymentMethodService::list(Api& api, Json body,
                                                                         ApiCallOptions options) {
  return replyPage<PaymentMethod>(
      api.post(QStringLiteral("payment-method/list"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> PaymentMethodService::listPage(Api& api, int page,
                                                                             int perPage) {
  // listPage(api, 1, 100) sends page 1, per_page 100 and an empty `query`. The numbers are not
  // range-checked, and list runs with its default options.
  JsonObject body;
  body["page"] = page;
  body["per_page"] = perPage;
  body["query"] = "";
  return list(api, Json(std::move(body)));
}

QCoro::Task<ApiReply<PaymentMethod>> PaymentMethodService::save(Api& api, Json body,
                                                                ApiCallOptions options) {
  return replyRecord<PaymentMethod>(
      api.post(QLatin1String(kMethods), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<PaymentMethod>> PaymentMethodService::update(Api& api, Json body, qint64 id,
                                                                  ApiCallOptions options) {
  return replyRecord<PaymentMethod>(
      api.put(idPath(kMethods, id), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> PaymentMethodService::remove(Api& api, qint64 id,
                                                         ApiCallOptions options) {
  return replyData(api.del(idPath(kMethods, id), std::move(options)));
}

}  // namespace zunaro
