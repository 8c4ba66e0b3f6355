/*
 * Sends the requests for user accounts and employees. Each service method builds a path, moves the
 * caller's content into an Api call and passes the pending result to a reply helper, which decodes
 * it when the request ends. Account calls return the whole body, employee changes just `data`, and
 * the list a page of User records.
 */
#include "service/api/user_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> UserService::save(Api& api, ApiMultipart form) {
  return replyBody(api.postMultipart(QStringLiteral("users/"), std::move(form)));
}

QCoro::Task<ApiReply<Json>> UserService::update(Api& api, ApiMultipart form) {
  return replyBody(api.postMultipart(QStringLiteral("users/update"), std::move(form)));
}

QCoro::Task<ApiReply<Json>> UserService::changePassword(Api& api, Json body) {
  return replyBody(api.post(QStringLiteral("users/change-password"), std::move(body)));
}

QCoro::Task<ApiReply<Json>> UserService::forgotPassword(Api& api, Json body) {
  return replyBody(api.post(QStringLiteral("users/forgot-password"), std::move(body)));
}

QCoro::Task<ApiReply<ApiPage<User>>> UserService::list(Api& api, Json body,
                                                       ApiCallOptions options) {
  return replyPage<User>(
      api.post(QStringLiteral("users/employee/list"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> UserService::activeEmployee(Api& api, qint64 id,
                                                        ApiCallOptions options) {
  // The id travels in the path, so this request has no body of its own.
  return replyData(api.postBare(idPath("users/employee/active/", id), std::move(options)));
}

QCoro::Task<ApiReply<Json>> UserService::inactiveEmployee(Api& api, qint64 id,
                                                          ApiCallOptions options) {
  return replyData(api.postBare(idPath("users/employee/inactive/", id), std::move(options)));
}

QCoro::Task<ApiReply<Json>> UserService::deleteEmployee(Api& api, qint64 id,
                                                        ApiCallOptions options) {
  return replyData(api.del(idPath("users/employee/", id), std::move(options)));
}

QCoro::Task<ApiReply<Json>> UserService::transferOwnership(Api& api, Json body, qint64 id,
                                                           ApiCallOptions options) {
  return replyData(
      api.post(idPath("users/transfer-ownership/", id), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> UserService::saveEmployee(Api& api, Json body, ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("users/employee"), std::move(body), std::move(options)));
}

// Turns an error into a JSON object that has a `message` string, keeping the other fields the
// server sent. With error text "Denied", {"code":7,"message":""} becomes
// {"code":7,"message":"Denied"}, and a body that is no object becomes {"message":"Denied"}.
Json refusalBody(const ApiError& error) {
  JsonObject body = error.body.is_object() ? error.body.as_object() : JsonObject{};
  const Json* message = body.if_contains("message");
  if (message == nullptr || !message->is_string() || message->as_string().empty()) {
    // Adding a key can move the object's storage, so the `message` pointer must not be used after
    // this.
    body["message"] = error.message.toStdString();
  }
  return Json(std::move(body));
}

}  // namespace zunaro
