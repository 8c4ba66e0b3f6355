#include "service/api/category_service.h"

#include "service/api/api.h"
#include "service/api/order_body.h"

namespace zunaro {
namespace {

QString categoryPath(qint64 id) {
  return QStringLiteral("categories/") + QString::number(id);
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<Category>>> CategoryService::list(Api& api, Json body,
                                                               ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("categories/list"), std::move(body), std::move(options));
  co_return decodePage<Category>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CategoryService::save(Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("categories/"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CategoryService::update(Api& api, Json body, qint64 id,
                                                    ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.put(categoryPath(id), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CategoryService::remove(Api& api, qint64 id, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(categoryPath(id), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CategoryService::updateOrder(Api& api, Json body,
                                                         ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("categories/update-order"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

Json CategoryService::orderBody(const QList<Category>& categories) {
  return idOrderBody("categories", categories);
}

}  // namespace zunaro
