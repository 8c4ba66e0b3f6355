#include "service/api/configuration_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> ConfigurationService::update(Api& api, Json body,
                                                         ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.put(QStringLiteral("configurations/"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ConfigurationService::deletePrinter(Api& api, qint64 id,
                                                                ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.del(QStringLiteral("configurations/printers/") + QString::number(id), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
