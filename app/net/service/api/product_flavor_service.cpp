/*
 * Turns each flavour call into one request and hands its task to a reply helper, which decides
 * what `data` must look like. The functions are not coroutines themselves: each returns the
 * helper's task, with body and options already moved into the request.
 */
#include "service/api/product_flavor_service.h"

#include "service/api/api.h"
#include "service/api/order_body.h"
#include "service/api/reply_of.h"

namespace zunaro {

namespace {

// Followed by a product's id in list() but by a flavour's id in update() and remove(): POST
// products/flavors/7 reads product 7's flavours, DELETE products/flavors/7 removes flavour 7.
// save() uses it bare.
constexpr const char* kFlavors = "products/flavors/";

}  // namespace

QCoro::Task<ApiReply<QList<ProductFlavor>>> ProductFlavorService::list(Api& api, qint64 productId,
                                                                       ApiCallOptions options) {
  return replyRecordList<ProductFlavor>(
      api.postBare(idPath(kFlavors, productId), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductFlavorService::save(Api& api, Json body,
                                                       ApiCallOptions options) {
  return replyDataMap(api.post(QLatin1String(kFlavors), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductFlavorService::update(Api& api, Json body, qint64 flavorId,
                                                         ApiCallOptions options) {
  return replyDataMap(api.put(idPath(kFlavors, flavorId), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductFlavorService::remove(Api& api, qint64 flavorId,
                                                         ApiCallOptions options) {
  return replyData(api.del(idPath(kFlavors, flavorId), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductFlavorService::updateOrder(Api& api, Json body,
                                                              ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("products/flavors/update-order"), std::move(body),
                            std::move(options)));
}

// Flavours with ids 9 and 4, in that order, give id 9 the order 0 and id 4 the order 1.
Json ProductFlavorService::orderBody(const QList<ProductFlavor>& flavors) {
  return idOrderBody("flavors", flavors);
}

}  // namespace zunaro
