/*
 * Sends the session's requests under auth/. Four of the five calls are plain functions that return
 * the task of a decoding helper, while refresh is a coroutine that awaits sendDirect and returns
 * the undecoded ApiResult.
 */
#include "service/api/auth_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> AuthService::signIn(Api& api, Json body) {
  return replyData(api.post(QStringLiteral("auth/login"), std::move(body)));
}

QCoro::Task<ApiResult> AuthService::refresh(Api& api, HeaderList headers, ApiTimeouts timeouts) {
  ApiRequest request;
  request.method = "POST";
  request.path = QStringLiteral("auth/refresh");
  request.headers = std::move(headers);
  // The request is filled in by hand, so the client's current token is attached here; cancelling
  // that token then aborts the refresh too.
  request.cancelToken = api.cancelToken();
  QCoro::Task<ApiResult> sent = api.sendDirect(std::move(request), timeouts);
  co_return co_await std::move(sent);
}

QCoro::Task<ApiReply<Json>> AuthService::signOut(Api& api) {
  return replyData(api.post(QStringLiteral("auth/logout")));
}

QCoro::Task<ApiReply<User>> AuthService::me(Api& api) {
  return replyRecord<User>(api.get(QStringLiteral("auth/me")));
}

QCoro::Task<ApiReply<Json>> AuthService::remove(Api& api, Json body) {
  // Built with requestOf because this DELETE carries a body.
  return replyData(
      api.call(requestOf("DELETE", QStringLiteral("auth/delete"), {}, std::move(body))));
}

}  // namespace zunaro
