#pragma once

#include <QCoroTask>

#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The signed-in user's own preferences on the server.
class UserPreferencesService {
 public:
  // PUT user-preferences with the three flags; the whole decoded reply.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body);
};

}  // namespace zunaro
