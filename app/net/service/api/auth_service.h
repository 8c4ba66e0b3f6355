#pragma once

#include <QCoroTask>

#include "models/user.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The session's calls to the server. Each sends with the REST client's
// shared cancel token and answers the decoded reply or why there is none;
// none throws.
class AuthService {
 public:
  // POST auth/login with `email` and `password`: the reply's `data` (tokens,
  // `user`, `was_logged`).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> signIn(Api& api, Json body);
  // POST auth/refresh without a body, past the interceptors, with the given
  // headers (the refresh token in "Authorization") and the REST client's
  // current cancel token. The raw result: the token refresher tells a `code`
  // 401 (sign out) from network failures (keep the session) itself.
  [[nodiscard]] static QCoro::Task<ApiResult> refresh(Api& api, HeaderList headers,
                                                      ApiTimeouts timeouts);
  // POST auth/logout, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> signOut(Api& api);
  // GET auth/me: the signed-in user.
  [[nodiscard]] static QCoro::Task<ApiReply<User>> me(Api& api);
  // DELETE auth/delete with the caller's map (the account password). A
  // refusal's body is in the error (its `message`, validation `errors`).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, Json body);
};

}  // namespace zunaro
