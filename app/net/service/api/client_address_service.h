#pragma once

#include <QCoroTask>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// A client's delivery addresses: listed and added, never edited or deleted
// here. Each call never throws.
class ClientAddressService {
 public:
  // GET clients/address/{uuid}: `data` as it came (a list of address maps
  // on success; the holder judges anything else).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> byClientId(Api& api, QString clientUuid,
                                                              ApiCallOptions options = {});
  // POST clients/address: `data` as it came (the stored address).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
};

}  // namespace zunaro
