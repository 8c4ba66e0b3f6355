#pragma once

#include <QCoroTask>

#include "service/api/api_types.h"

namespace zunaro {

// What a reply or failure hook decided.
enum class InterceptorVerdict {
  Next,     // pass the (possibly changed) result to the next interceptor
  Resolve,  // the result is final (a retried reply, say): skip the rest
  Reject,   // refuse it: the caller gets a rejection, no error hook runs
};

// One link of Api's interceptor chain. Hooks run in the order the
// interceptors were added: error logging first, authentication second.
//   - onRequest may change the request's headers before it is sent;
//   - onResponse sees every reply (any HTTP status);
//   - onError sees every transport failure.
// A hook may replace the result in place (a refresh-and-retry puts the
// retried reply there) and answer Resolve, or set a message and `handled` on
// it and answer Reject. Hooks run on the UI thread and must not throw.
class ApiInterceptor {
 public:
  virtual ~ApiInterceptor() = default;

  [[nodiscard]] virtual QCoro::Task<void> onRequest(ApiRequest& request);
  [[nodiscard]] virtual QCoro::Task<InterceptorVerdict> onResponse(const ApiRequest& request,
                                                                   ApiResult& reply);
  [[nodiscard]] virtual QCoro::Task<InterceptorVerdict> onError(const ApiRequest& request,
                                                                ApiResult& failure);
};

}  // namespace zunaro
