#include "service/api/additional_service.h"

#include "service/api/api.h"
#include "service/api/order_body.h"

namespace zunaro {
namespace {

QString additionalPath(qint64 id) {
  return QStringLiteral("additionals/") + QString::number(id);
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<Additional>>> AdditionalService::list(Api& api, Json body,
                                                                   ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("additionals/list"), std::move(body), std::move(options));
  co_return decodePage<Additional>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> AdditionalService::save(Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("additionals/"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> AdditionalService::update(Api& api, Json body, qint64 id,
                                                      ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.put(additionalPath(id), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> AdditionalService::remove(Api& api, qint64 id, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(additionalPath(id), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> AdditionalService::updateOrder(Api& api, Json body,
                                                           ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("additionals/update-order"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

Json AdditionalService::orderBody(const QList<Additional>& additionals) {
  return idOrderBody("additionals", additionals);
}

}  // namespace zunaro
