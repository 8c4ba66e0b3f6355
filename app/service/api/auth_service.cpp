#include "service/api/auth_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiResult> AuthService::refresh(Api& api, HeaderList headers, ApiTimeouts timeouts) {
  ApiRequest request;
  request.method = "POST";
  request.path = QStringLiteral("auth/refresh");
  request.headers = std::move(headers);
  request.cancelToken = api.cancelToken();
  co_return co_await api.sendDirect(std::move(request), timeouts);
}

}  // namespace zunaro
