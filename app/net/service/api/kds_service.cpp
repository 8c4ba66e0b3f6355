/*
 * Fires chosen order lines to the kitchen with one POST and decodes its reply.
 */
#include "service/api/kds_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> KdsService::fire(Api& api, QList<qint64> itemIds, QString orderId,
                                             ApiCallOptions options) {
  JsonArray ids;
  // Order and duplicates are kept, and an empty list still sends an empty `item_ids`.
  for (const qint64 id : itemIds) ids.push_back(id);
  JsonObject body;
  body["item_ids"] = std::move(ids);
  // Order "15" gives "kds/orders/15/fire".
  const QString path = QStringLiteral("kds/orders/") + orderId + QStringLiteral("/fire");
  QCoro::Task<ApiResult> sent = api.post(path, Json(std::move(body)), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
