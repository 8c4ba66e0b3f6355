/*
 * Sends the requests that list, create, change and delete neighbourhood delivery fees. Each method
 * hands its Api task straight to a reply adapter, which yields a typed page for the list and plain
 * `data` for the writes, so nothing is awaited or kept here. Paths to a single entry go through
 * one helper that encodes the uuid.
 */
#include "service/api/neighborhood_price_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"
#include <QUrl>

namespace zunaro {
namespace {

// The uuid comes from the server: it is encoded, so it can only name one
// entry below the resource.
QString neighborhoodPricePath(const QString& uuid) {
  // Percent-encoding turns a slash into %2F, so "a/b" becomes "a%2Fb" and stays one path segment.
  // The encoded bytes are ASCII, which makes fromLatin1 lossless.
  return QStringLiteral("delivery-neighborhood-prices/") +
         QString::fromLatin1(QUrl::toPercentEncoding(uuid));
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<NeighborhoodDeliveryPrice>>> NeighborhoodPriceService::list(
    Api& api, Json body, ApiCallOptions options) {
  return replyPage<NeighborhoodDeliveryPrice>(api.post(
      QStringLiteral("delivery-neighborhood-prices/list"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> NeighborhoodPriceService::save(Api& api, Json body,
                                                           ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("delivery-neighborhood-prices/"), std::move(body),
                            std::move(options)));
}

QCoro::Task<ApiReply<Json>> NeighborhoodPriceService::update(Api& api, Json body, QString uuid,
                                                             ApiCallOptions options) {
  return replyData(api.put(neighborhoodPricePath(uuid), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> NeighborhoodPriceService::remove(Api& api, QString uuid,
                                                             ApiCallOptions options) {
  return replyData(api.del(neighborhoodPricePath(uuid), std::move(options)));
}

}  // namespace zunaro
