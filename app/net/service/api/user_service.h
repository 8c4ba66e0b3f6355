#pragma once

#include <QCoroTask>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The users resource: the owner's sign-up, the profile and the password calls. Each sends
// with the REST client's shared cancel token and answers the whole decoded
// reply (the envelope) or why there is none; none throws.
class UserService {
 public:
  // POST users/ with the sign-up form (name, email, password, type and,
  // when chosen, the photo).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, ApiMultipart form);
  // POST users/update with the profile form (id, name, email and, when
  // chosen, the photo).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, ApiMultipart form);
  // POST users/change-password with {current_password, new_password}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> changePassword(Api& api, Json body);
  // POST users/forgot-password with {email}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> forgotPassword(Api& api, Json body);
};

// What the error-list alert shows for a failed call: the reply's body with
// its `message` (the failure's text when the body has none), or a map of
// that text alone.
Json refusalBody(const ApiError& error);

}  // namespace zunaro
