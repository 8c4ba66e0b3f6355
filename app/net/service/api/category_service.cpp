#include "service/api/category_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<ApiPage<Category>>> CategoryService::list(Api& api, Json body,
                                                               ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("categories/list"), std::move(body), std::move(options));
  co_return decodePage<Category>(co_await std::move(sent));
}

}  // namespace zunaro
