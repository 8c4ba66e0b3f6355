#pragma once

#include <QCoroTask>

#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The session's calls to the server. Each sends with the REST client's
// shared cancel token and answers the reply, or the failure's map; none
// throws. Success is the caller's call (`isSuccess`).
class AuthService {
 public:
  // POST auth/login with `email` and `password`.
  [[nodiscard]] static QCoro::Task<ApiResult> signIn(Api& api, Json body);
  // POST auth/refresh without a body, past the interceptors, with the given
  // headers (the refresh token in "Authorization") and the REST client's
  // current cancel token. Answers the reply, or the failure's map.
  [[nodiscard]] static QCoro::Task<ApiResult> refresh(Api& api, HeaderList headers,
                                                      ApiTimeouts timeouts);
  // POST auth/logout, no body.
  [[nodiscard]] static QCoro::Task<ApiResult> signOut(Api& api);
  // GET auth/me: the signed-in user under `data`.
  [[nodiscard]] static QCoro::Task<ApiResult> me(Api& api);
  // DELETE auth/delete with the caller's map (the account password).
  [[nodiscard]] static QCoro::Task<ApiResult> remove(Api& api, Json body);
};

}  // namespace zunaro
