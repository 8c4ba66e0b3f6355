#pragma once

#include "service/api/api_interceptor.h"

namespace zunaro {

class ErrorLogger;

// First link of the chain: writes every transport failure (an error entry)
// and every reply with HTTP status 400 or more (a warning entry) to the error
// log, then lets it continue unchanged. Secrets never reach the log: the
// Authorization header is left out and secret values in the URL, query,
// bodies and replies are replaced by "***".
class ErrorLoggingInterceptor : public ApiInterceptor {
 public:
  explicit ErrorLoggingInterceptor(ErrorLogger& logger) : logger_(logger) {}

  QCoro::Task<InterceptorVerdict> onResponse(const ApiRequest& request, ApiResult& reply) override;
  QCoro::Task<InterceptorVerdict> onError(const ApiRequest& request, ApiResult& failure) override;

  // The label of a failure kind in the log ("Timeout ao Receber").
  static QString kindLabel(ApiFailureKind kind);

 private:
  ErrorLogger& logger_;
};

}  // namespace zunaro
