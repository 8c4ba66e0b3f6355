/*
 * Posts a latitude and longitude pair and unwraps the reply with decodeData once it arrives.
 */
#include "service/api/geocoding_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> GeocodingService::reverseGeocode(Api& api, double latitude,
                                                             double longitude,
                                                             ApiCallOptions options) {
  JsonObject body;
  // Stored as doubles, so the coordinates go out as JSON numbers and not as text; no range check
  // is made here.
  body["latitude"] = latitude;
  body["longitude"] = longitude;
  QCoro::Task<ApiResult> sent = api.post(QStringLiteral("clients/address/reverse-geocode"),
                                         Json(std::move(body)), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
