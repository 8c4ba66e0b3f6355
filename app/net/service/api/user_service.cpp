#include "service/api/user_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> UserService::save(Api& api, ApiMultipart form) {
  QCoro::Task<ApiResult> sent = api.postMultipart(QStringLiteral("users/"), std::move(form));
  co_return decodeBody(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> UserService::update(Api& api, ApiMultipart form) {
  QCoro::Task<ApiResult> sent = api.postMultipart(QStringLiteral("users/update"), std::move(form));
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

Json refusalBody(const ApiError& error) {
  JsonObject body = error.body.is_object() ? error.body.as_object() : JsonObject{};
  const Json* message = body.if_contains("message");
  if (message == nullptr || !message->is_string() || message->as_string().empty()) {
    body["message"] = error.message.toStdString();
  }
  return Json(std::move(body));
}

}  // namespace zunaro
