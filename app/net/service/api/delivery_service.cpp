#include "service/api/delivery_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> DeliveryService::getDeliveryValue(Api& api, Json body,
                                                              ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("delivery/calculate"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
