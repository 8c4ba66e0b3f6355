#pragma once

#include <QCoroTask>

#include "service/api/api_types.h"

namespace zunaro {

class Api;

// The session's calls to the server.
class AuthService {
 public:
  // POST auth/refresh without a body, past the interceptors, with the given
  // headers (the refresh token in "Authorization") and the REST client's
  // current cancel token. Answers the reply, or the failure's map.
  [[nodiscard]] static QCoro::Task<ApiResult> refresh(Api& api, HeaderList headers,
                                                      ApiTimeouts timeouts);
};

}  // namespace zunaro
