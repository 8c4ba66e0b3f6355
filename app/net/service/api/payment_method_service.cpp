#include "service/api/payment_method_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {
namespace {

QString methodPath(qint64 id) {
  return QStringLiteral("payment-method/") + QString::number(id);
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> PaymentMethodService::list(Api& api, Json body,
                                                                         ApiCallOptions options) {
  return replyPage<PaymentMethod>(
      api.post(QStringLiteral("payment-method/list"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> PaymentMethodService::listPage(Api& api, int page,
                                                                             int perPage) {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = perPage;
  body["query"] = "";
  return list(api, Json(std::move(body)));
}

QCoro::Task<ApiReply<PaymentMethod>> PaymentMethodService::save(Api& api, Json body,
                                                                ApiCallOptions options) {
  return replyRecord<PaymentMethod>(
      api.post(QStringLiteral("payment-method/"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<PaymentMethod>> PaymentMethodService::update(Api& api, Json body, qint64 id,
                                                                  ApiCallOptions options) {
  return replyRecord<PaymentMethod>(api.put(methodPath(id), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> PaymentMethodService::remove(Api& api, qint64 id,
                                                         ApiCallOptions options) {
  ApiRequest request;
  request.method = "DELETE";
  request.path = methodPath(id);
  request.query = std::move(options.query);
  request.headers = std::move(options.headers);
  request.cancelToken = std::move(options.cancelToken);
  QCoro::Task<ApiResult> sent = api.call(std::move(request));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
