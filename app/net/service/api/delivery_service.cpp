/*
 * Posts the address fields to the fee calculation and returns the task from replyData, without a
 * coroutine frame of its own.
 */
#include "service/api/delivery_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> DeliveryService::getDeliveryValue(Api& api, Json body,
                                                              ApiCallOptions options) {
  return replyData(
      api.post(QStringLiteral("delivery/calculate"), std::move(body), std::move(options)));
}

}  // namespace zunaro
