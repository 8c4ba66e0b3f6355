#pragma once

#include <QCoroTask>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The address of a point on the map, from the server.
class GeocodingService {
 public:
  // POST clients/address/reverse-geocode with `latitude` and `longitude` as
  // JSON decimals: `data` as it came (the address map).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> reverseGeocode(Api& api, double latitude,
                                                                  double longitude,
                                                                  ApiCallOptions options = {});
};

}  // namespace zunaro
