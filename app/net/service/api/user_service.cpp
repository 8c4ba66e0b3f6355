#include "service/api/user_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> UserService::save(Api& api, ApiMultipart form) {
  QCoro::Task<ApiResult> sent = api.postMultipart(QStringLiteral("users/"), std::move(form));
  co_return decodeBody(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> UserService::changePassword(Api& api, Json body) {
  QCoro::Task<ApiResult> sent = api.post(QStringLiteral("users/change-password"), std::move(body));
  co_return decodeBody(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> UserService::forgotPassword(Api& api, Json body) {
  QCoro::Task<ApiResult> sent = api.post(QStringLiteral("users/forgot-password"), std::move(body));
  co_return decodeBody(co_await std::move(sent));
}

QCoro::Task<ApiReply<ApiPage<User>>> UserService::list(Api& api, Json body,
                                                       ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("users/employee/list"), std::move(body), std::move(options));
  co_return decodePage<User>(co_await std::move(sent));
}

namespace {

// The employee calls without a body send none at all, not {}.
QCoro::Task<ApiReply<Json>> employeeCallWithoutBody(Api& api, QByteArray method, QString path,
                                                    ApiCallOptions options) {
  ApiRequest request;
  request.method = std::move(method);
  request.path = std::move(path);
  request.query = std::move(options.query);
  request.headers = std::move(options.headers);
  request.cancelToken = std::move(options.cancelToken);
  QCoro::Task<ApiResult> sent = api.call(std::move(request));
  co_return decodeData(co_await std::move(sent));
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
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("users/transfer-ownership/") + QString::number(id), std::move(body),
               std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> UserService::saveEmployee(Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("users/employee"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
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
