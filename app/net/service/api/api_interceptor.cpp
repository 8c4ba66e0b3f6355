/*
 * Default hooks for an interceptor: each completes without touching its arguments, so a subclass
 * overrides only the stages it needs.
 */
#include "service/api/api_interceptor.h"

namespace zunaro {

QCoro::Task<void> ApiInterceptor::onRequest(ApiRequest&) {
  co_return;
}

QCoro::Task<InterceptorVerdict> ApiInterceptor::onResponse(const ApiRequest&, ApiResult&) {
  co_return InterceptorVerdict::Next;
}

QCoro::Task<InterceptorVerdict> ApiInterceptor::onError(const ApiRequest&, ApiResult&) {
  co_return InterceptorVerdict::Next;
}

}  // namespace zunaro
