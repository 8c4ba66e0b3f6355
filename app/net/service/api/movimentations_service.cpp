#include "service/api/movimentations_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<ApiPage<StockMovimentation>>> MovimentationsService::list(
    Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("stock-movimentations/list"), std::move(body), std::move(options));
  co_return decodePage<StockMovimentation>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> MovimentationsService::save(Api& api, Json body,
                                                        ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("stock-movimentations/"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
