#pragma once

#include <QCoroTask>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "models/user.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The users resource: the owner's sign-up, the password calls and the
// company's employees (the employee list, its form and ownership transfer,
// the employee picker). Each sends with the REST client's shared cancel
// token unless the caller gives its own, and answers the decoded reply or
// why there is none; none throws.
class UserService {
 public:
  // POST users/ with the sign-up form (name, email, password, type and,
  // when chosen, the photo).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, ApiMultipart form);
  // POST users/change-password with {current_password, new_password}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> changePassword(Api& api, Json body);
  // POST users/forgot-password with {email}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> forgotPassword(Api& api, Json body);

  // POST users/employee/list with {page, per_page}: the company's users.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<User>>> list(Api& api, Json body,
                                                                 ApiCallOptions options = {});
  // POST users/employee/active/{id} and users/employee/inactive/{id}, no
  // body: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> activeEmployee(Api& api, qint64 id,
                                                                  ApiCallOptions options = {});
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> inactiveEmployee(Api& api, qint64 id,
                                                                    ApiCallOptions options = {});
  // DELETE users/employee/{id}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> deleteEmployee(Api& api, qint64 id,
                                                                  ApiCallOptions options = {});
  // POST users/transfer-ownership/{id} with {password}: `data` as it came
  // (previous_owner, new_owner).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> transferOwnership(Api& api, Json body, qint64 id,
                                                                     ApiCallOptions options = {});
  // POST users/employee with the form's body: `data` as it came (the saved
  // user, when the server sends it).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> saveEmployee(Api& api, Json body,
                                                                ApiCallOptions options = {});
};

// What the error-list alert shows for a failed call: the reply's body with
// its `message` (the failure's text when the body has none), or a map of
// that text alone.
Json refusalBody(const ApiError& error);

}  // namespace zunaro
