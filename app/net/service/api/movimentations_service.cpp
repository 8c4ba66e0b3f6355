/*
 * Lists stock movements as typed pages and records a new one, each with a single POST.
 */
#include "service/api/movimentations_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<ApiPage<StockMovimentation>>> MovimentationsService::list(
    Api& api, Json body, ApiCallOptions options) {
  return replyPage<StockMovimentation>(
      api.post(QStringLiteral("stock-movimentations/list"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> MovimentationsService::save(Api& api, Json body,
                                                        ApiCallOptions options) {
  // The same path prefix serves both calls: "list" after it reads, while the bare trailing slash
  // creates a movement.
  return replyData(
      api.post(QStringLiteral("stock-movimentations/"), std::move(body), std::move(options)));
}

}  // namespace zunaro
