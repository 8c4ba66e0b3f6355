/*
 * Puts the stored token on outgoing requests and reacts to three HTTP statuses on the way back. A
 * 401 leads to a token refresh and one resend of the same request, whose reply then takes the
 * place of the refused one. A 503 and a 422 that asks for an open cash register turn into
 * rejections, with a dialog when there is a context to show it in. Dialogs run detached from the
 * request, and a shared flag for each kind keeps a second one from opening over the first.
 */
#include "service/api/auth_interceptor.h"

#include <QLoggingCategory>

#include <exception>

#include "feedback/feedback.h"
#include "models/maintenance_info.h"
#include "service/api/api.h"
#include "service/api/session_access.h"
#include "service/api/token_refresher.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"

Q_DECLARE_LOGGING_CATEGORY(lcAuth)

namespace zunaro {
namespace {

// Given to each phase of the resend separately, so a slow retry can take longer than 30 seconds in
// total.
constexpr std::chrono::milliseconds kRetryTimeout{30000};

// Prefers the data map. Without one, the body's message becomes the description under a translated
// title, and a null message gives way to the default text.
MaintenanceInfo noticeOf(const Json& body) {
  const Json& data = Convert::valueAt(body, "data");
  if (data.is_object()) return MaintenanceInfo::fromMap(data);
  const Json& message = Convert::valueAt(body, "message");
  return MaintenanceInfo(Translations::tr(QStringLiteral("sistema_em_manutencao")),
                         message.is_null()
                             ? Translations::tr(QStringLiteral("mensagem_manutencao_padrao"))
                             : Convert::textForm(message));
}

// The open flags are shared with these tasks, which may end after the
// interceptor; the feedback outlives both.
QCoro::Task<void> showMaintenance(std::shared_ptr<bool> open, Feedback* feedback,
                                  MaintenanceInfo notice) {
  *open = true;
  // Logging the exception here lets control reach the line that clears the flag. Were it left set,
  // later 503s would be rejected without a dialog.
  try {
    QCoro::Task<void> shown = feedback->maintenanceNotice(std::move(notice));
    co_await std::move(shown);
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro ao mostrar manutenção:" << error.what();
  }
  *open = false;
}

// Keeps its own flag, so an open maintenance notice does not hold back this prompt. The permission
// is read by the caller beforehand, which spares the detached task from touching the session.
QCoro::Task<void> showCashRegisterPrompt(std::shared_ptr<bool> open, Feedback* feedback,
                                         bool mayOpenTill) {
  *open = true;
  try {
    QCoro::Task<void> shown = feedback->cashRegisterPrompt(mayOpenTill);
    co_await std::move(shown);
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro em _handleCashRegisterRequired:" << error.what();
  }
  *open = false;
}

// A 401 to the sign-in is the server refusing the credentials typed, not a
// session that expired: there is none to renew or end, and the login shows
// the server's own words.
bool isSignInRequest(const ApiRequest& request) {
  return request.path == QLatin1String("auth/login");
}

}  // namespace

AuthInterceptor::AuthInterceptor(Api& api, TokenRefresher& refresher, SessionAccess& session,
                                 Feedback& feedback)
    : api_(api),
      refresher_(refresher),
      session_(session),
      feedback_(feedback),
      maintenanceOpen_(std::make_shared<bool>(false)),
      cashAlertOpen_(std::make_shared<bool>(false)) {}

AuthInterceptor::~AuthInterceptor() = default;

QString AuthInterceptor::sessionExpiredMessage() {
  return QStringLiteral("Sua sessão expirou. Entre novamente para continuar.");
}

QString AuthInterceptor::sessionNotRenewedMessage() {
  return QStringLiteral(
      "Não foi possível renovar sua sessão.\n\nVerifique sua conexão com a internet e tente "
      "novamente.");
}

// Without a stored token the request goes out as it is. The token is also handed to the Api
// through setHeader, and an exception while reading it is logged and does not stop the request.
QCoro::Task<void> AuthInterceptor::onRequest(ApiRequest& request) {
  try {
    if (const std::optional<QString> token = api_.storedToken()) {
      request.setHeader("Authorization", "Bearer " + token->toUtf8());
      api_.setHeader(*token);
    }
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro no onRequest interceptor:" << error.what();
  }
  co_return;
}

// The 401 branch waits for the refresh and the resend; the other two answer at once, since their
// dialogs are not awaited.
QCoro::Task<InterceptorVerdict> AuthInterceptor::onResponse(const ApiRequest& request,
                                                            ApiResult& reply) {
  switch (reply.httpStatus) {
    case 401: {
      QCoro::Task<InterceptorVerdict> handled = handleUnauthorized(request, &reply);
      co_return co_await std::move(handled);
    }
    case 503:
      co_return handleMaintenance(reply);
    case 422:
      co_return _handleCashRegisterRequired(reply);
    default:
      co_return InterceptorVerdict::Next;
  }
}

QCoro::Task<InterceptorVerdict> AuthInterceptor::onError(const ApiRequest& request,
                                                         ApiResult& failure) {
  // A 401 whose body could not be read arrives here as a failure.
  if (failure.httpStatus == 401) {
    QCoro::Task<InterceptorVerdict> handled = handleUnauthorized(request, &failure);
    co_return co_await std::move(handled);
  }
  co_return InterceptorVerdict::Next;
}

// Takes the request by value because the resend changes its headers and cancel token, and the
// caller's is const. The reply is written through the pointer after suspensions, so it must stay
// alive until this task ends. Next leaves the 401 to the caller, Resolve means the reply was
// replaced, and Reject means failureText was set.
QCoro::Task<InterceptorVerdict> AuthInterceptor::handleUnauthorized(ApiRequest request,
                                                                    ApiResult* reply) {
  if (isSignInRequest(request)) co_return InterceptorVerdict::Next;
  TokenRefresher& refresher = refresher_;
  // With the session already ending there is nothing to renew, so requests that get a 401
  // meanwhile are turned away without another refresh.
  if (refresher.logoutInProgress()) {
    qCInfo(lcAuth) << "Recebeu 401 mas logout já em andamento - rejeitando requisição";
    reply->failureText = sessionExpiredMessage();
    co_return InterceptorVerdict::Reject;
  }
  try {
    const bool refreshed = co_await refresher.refresh();
    if (refreshed) {
      QCoro::Task<std::optional<ApiResult>> retry = _retryRequest(std::move(request));
      // An empty retry falls through to the rejection below. A reply of whatever status counts: a
      // 404 to the resend replaces the 401 and is what the caller sees.
      if (std::optional<ApiResult> retried = co_await std::move(retry)) {
        *reply = std::move(*retried);
        co_return InterceptorVerdict::Resolve;
      }
    }
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro ao tentar refresh:" << error.what();
  }
  reply->failureText =
      refresher_.logoutInProgress() ? sessionExpiredMessage() : sessionNotRenewedMessage();
  co_return InterceptorVerdict::Reject;
}

QCoro::Task<std::optional<ApiResult>> AuthInterceptor::_retryRequest(ApiRequest request) {
  try {
    // Read anew after the refresh, since the request still carries the token that was refused.
    // setHeader overwrites that value, so no second Authorization header is sent.
    const std::optional<QString> token = api_.storedToken();
    if (!token) co_return std::nullopt;
    request.setHeader("Authorization", "Bearer " + token->toUtf8());
    // The retry is not tied to the shared cancel token: it belongs to a
    // request already under way.
    request.cancelToken = CancelToken();
    QCoro::Task<ApiResult> sent = api_.sendDirect(
        std::move(request), ApiTimeouts{kRetryTimeout, kRetryTimeout, kRetryTimeout});
    ApiResult result = co_await std::move(sent);
    // A time-out or other failure of the resend is reported as no result, which keeps the original
    // 401 in place for the caller to reject.
    if (result.outcome != ApiOutcome::Replied) co_return std::nullopt;
    co_return result;
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro ao repetir requisição:" << error.what();
  }
  co_return std::nullopt;
}

InterceptorVerdict AuthInterceptor::handleMaintenance(ApiResult& reply) {
  // With nowhere to show a dialog, the 503 passes on unchanged and is not marked as handled.
  if (!feedback_.hasContext()) return InterceptorVerdict::Next;
  // A reply without a body is read as JSON null, which leads to the default texts.
  const MaintenanceInfo notice = noticeOf(reply.body.value_or(Json()));
  reply.failureText = notice.description.isEmpty()
                          ? Translations::tr(QStringLiteral("mensagem_manutencao_padrao"))
                          : notice.description;
  // A burst of 503s shows one dialog.
  if (!*maintenanceOpen_) {
    // Not awaited: the request is rejected right away while the dialog stays open. The task sets
    // the flag before its first suspension, so the next 503 already finds it set.
    fireAndForget(showMaintenance(maintenanceOpen_, &feedback_, notice));
  }
  // Set even when no new dialog was started, as the one already open covers this reply too.
  reply.handled = true;
  return InterceptorVerdict::Reject;
}

// The reason may arrive as {"message": "cash_register_required"} or as {"data": {"error":
// "cash_register_required"}}; the match is exact.
bool AuthInterceptor::isCashRegisterRequired(const Json& body) {
  if (!body.is_object()) return false;
  const QString kReason = QStringLiteral("cash_register_required");
  const Json& message = Convert::valueAt(body, "message");
  const Json& data = Convert::valueAt(body, "data");
  // When data is not a map, error merely refers to data itself so the reference is bound; the
  // is_object test below keeps that case from matching.
  const Json& error = data.is_object() ? Convert::valueAt(data, "error") : data;
  return (message.is_string() && Convert::textForm(message) == kReason) ||
         (data.is_object() && error.is_string() && Convert::textForm(error) == kReason);
}

InterceptorVerdict AuthInterceptor::_handleCashRegisterRequired(ApiResult& reply) {
  try {
    // Other 422 replies, such as ordinary validation errors, continue untouched.
    if (!reply.body || !isCashRegisterRequired(*reply.body)) return InterceptorVerdict::Next;
    reply.failureText = Translations::tr(QStringLiteral("cash_register_required"));
    if (feedback_.hasContext()) {
      if (!*cashAlertOpen_) {
        fireAndForget(
            showCashRegisterPrompt(cashAlertOpen_, &feedback_, session_.mayOpenCashRegister()));
      }
      // Without a context the reply is still rejected with its text, but handled stays as it was
      // because nothing was shown.
      reply.handled = true;
    }
    return InterceptorVerdict::Reject;
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro em _handleCashRegisterRequired:" << error.what();
  }
  return InterceptorVerdict::Next;
}

}  // namespace zunaro
