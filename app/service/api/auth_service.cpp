/*
 * Coroutine wrappers that send the session's requests through the given Api and pass its ApiResult
 * on unchanged.
 */
#include "service/api/auth_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiResult> AuthService::signIn(Api& api, Json body) {
  co_return co_await api.post(QStringLiteral("auth/login"), std::move(body));
}

QCoro::Task<ApiResult> AuthService::signOut(Api& api) {
  co_return co_await api.post(QStringLiteral("auth/logout"));
}

QCoro::Task<ApiResult> AuthService::me(Api& api) {
  co_return co_await api.get(QStringLiteral("auth/me"));
}

QCoro::Task<ApiResult> AuthService::remove(Api& api, Json body) {
  // Filled in by hand because this DELETE carries a JSON body; it goes through the general call().
  ApiRequest request;
  request.method = "DELETE";
  request.path = QStringLiteral("auth/delete");
  request.body = std::move(body);
  co_return co_await api.call(std::move(request));
}

}  // namespace zunaro
