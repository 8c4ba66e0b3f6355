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

namespace {

// The employee calls without a body send none at all, not {}.
QCoro::Task<ApiReply<Json>> employeeCallWithoutBody(Api& api, QByteArray method, QString path,
                                                    ApiCallOptions options) {
  return replyData(api.call(requestOf(std::move(method), std::move(path), std::move(options))));
}

}  // namespace

QCoro::Task<ApiReply<Json>> UserService::activeEmployee(Api& api, qint64 id,
                                                        ApiCallOptions options) {
  return employeeCallWithoutBody(api, "POST",
                                 QStringLiteral("users/employee/active/") + QString::number(id),
                                 std::move(options));
}

QCoro::Task<ApiReply<Json>> UserService::inactiveEmployee(Api& api, qint64 id,
                                                          ApiCallOptions options) {
  return employeeCallWithoutBody(api, "POST",
                                 QStringLiteral("users/employee/inactive/") + QString::number(id),
                                 std::move(options));
}

QCoro::Task<ApiReply<Json>> UserService::deleteEmployee(Api& api, qint64 id,
                                                        ApiCallOptions options) {
  return employeeCallWithoutBody(
      api, "DELETE", QStringLiteral("users/employee/") + QString::number(id), std::move(options));
}

QCoro::Task<ApiReply<Json>> UserService::transferOwnership(Api& api, Json body, qint64 id,
                                                           ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("users/transfer-ownership/") + QString::number(id),
                            std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> UserService::saveEmployee(Api& api, Json body, ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("users/employee"), std::move(body), std::move(options)));
}

Json refusalBody(const ApiError& error) {
  JsonObject body = error.body.is_object() ? error.body.as_object() : JsonObject{};
  const Json* message = body.if_contains("message");
  if (message == nullptr || !message->is_string() || message->as_string().empty()) {
    body["message"] = error.message.toStdString();
  }
  return Json(std::move(body));
}

}  // namespace zunaro
