#include "service/api/product_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<ApiPage<Product>>> ProductService::list(Api& api, Json body,
                                                             ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("products/list"), std::move(body), std::move(options));
  co_return decodePage<Product>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Product>> ProductService::getById(Api& api, qint64 id,
                                                       ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.get(QStringLiteral("products/") + QString::number(id), std::move(options));
  co_return decodeRecord<Product>(co_await std::move(sent));
}

}  // namespace zunaro
