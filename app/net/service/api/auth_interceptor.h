#pragma once

#include <QCoroTask>

#include <memory>
#include <optional>

#include "service/api/api_interceptor.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;
class SessionAccess;
class TokenRefresher;

// The second link of the REST client's chain. It puts the stored access token
// on every request and acts on four kinds of reply for every screen:
//   - 401: one shared token refresh (TokenRefresher), then one retry of the
//     request with the new token, past the interceptors; the caller gets the
//     retried reply. When that cannot be done the 401 is rejected.
//   - 503 (with a window): the maintenance dialog, one at a time; rejected.
//   - 422 `cash_register_required`: the cash-register alert, one at a time,
//     leading to "/cash-flow/register" for users who may open the till;
//     rejected.
//   - anything else passes untouched.
// A rejection carries the specific message and whether it was shown already.
class AuthInterceptor : public ApiInterceptor {
 public:
  AuthInterceptor(Api& api, TokenRefresher& refresher, SessionAccess& session, Feedback& feedback);
  ~AuthInterceptor() override;

  QCoro::Task<void> onRequest(ApiRequest& request) override;
  QCoro::Task<InterceptorVerdict> onResponse(const ApiRequest& request, ApiResult& reply) override;
  QCoro::Task<InterceptorVerdict> onError(const ApiRequest& request, ApiResult& failure) override;

  // The messages a rejected 401 carries.
  static QString sessionExpiredMessage();
  static QString sessionNotRenewedMessage();

  // Whether a 422 body asks for an open cash register (its `message` or its
  // `data`.`error` is "cash_register_required").
  static bool isCashRegisterRequired(const Json& body);

  bool maintenanceShown() const { return *maintenanceOpen_; }
  bool cashRegisterAlertShown() const { return *cashAlertOpen_; }

 private:
  QCoro::Task<InterceptorVerdict> handleUnauthorized(ApiRequest request, ApiResult* reply);
  QCoro::Task<std::optional<ApiResult>> _retryRequest(ApiRequest request);
  InterceptorVerdict handleMaintenance(ApiResult& reply);
  InterceptorVerdict _handleCashRegisterRequired(ApiResult& reply);

  Api& api_;
  TokenRefresher& refresher_;
  SessionAccess& session_;
  Feedback& feedback_;
  // Shared with the dialog tasks, which may end after the interceptor.
  std::shared_ptr<bool> maintenanceOpen_;
  std::shared_ptr<bool> cashAlertOpen_;
};

}  // namespace zunaro
