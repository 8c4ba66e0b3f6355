#include "service/api/auth_interceptor.h"

#include <QLoggingCategory>

#include <exception>

#include "main/app_scope.h"
#include "models/maintenance_info.h"
#include "provider/auth_session.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "service/api/token_refresher.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/modal_maintenance.h"

Q_DECLARE_LOGGING_CATEGORY(lcAuth)

namespace zunaro {
namespace {

constexpr std::chrono::milliseconds kRetryTimeout{30000};

MaintenanceInfo noticeOf(const Json& body) {
  const Json& data = Convert::valueAt(body, "data");
  if (data.is_object()) return MaintenanceInfo::fromMap(data);
  const Json& message = Convert::valueAt(body, "message");
  return MaintenanceInfo(Translations::tr(QStringLiteral("sistema_em_manutencao")),
                         message.is_null()
                             ? Translations::tr(QStringLiteral("mensagem_manutencao_padrao"))
                             : Convert::textForm(message));
}

// Takes the dialog, built by the caller: g++ 12 mishandles records passed by
// value into coroutines from within a co_await expression, so tasks are
// always named before they are awaited.
QCoro::Task<void> showMaintenanceDialog(std::shared_ptr<bool> open, QDialog* dialog) {
  *open = true;
  try {
    QCoro::Task<int> shown = DialogService::instance().show(dialog);
    co_await std::move(shown);
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro ao mostrar manutenção:" << error.what();
  }
  *open = false;
}

QCoro::Task<void> showCashRegisterAlert(std::shared_ptr<bool> open, bool mayOpenTill) {
  *open = true;
  try {
    AlertOptions options;
    options.ownText = true;
    options.title = Translations::tr(QStringLiteral("caixa"));
    if (mayOpenTill) {
      options.titleOk = Translations::tr(QStringLiteral("abrir_caixa"));
      options.okButton = [] {
        if (NavigationService* navigation = NavigationService::find()) {
          fireAndForget(navigation->push(QStringLiteral("/cash-flow/register")));
        }
      };
      options.cancelText = Translations::tr(QStringLiteral("cancelar"));
      options.cancelFunction = [] {};
    }
    QCoro::Task<AlertAnswer> shown = Alerts::showAlert(
        Translations::tr(QStringLiteral("cash_register_required")), std::move(options));
    co_await std::move(shown);
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro em _handleCashRegisterRequired:" << error.what();
  }
  *open = false;
}

}  // namespace

AuthInterceptor::AuthInterceptor(AppScope& scope)
    : scope_(scope),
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

QCoro::Task<void> AuthInterceptor::onRequest(ApiRequest& request) {
  try {
    if (const std::optional<QString> token = scope_.get<Api>().storedToken()) {
      request.setHeader("Authorization", "Bearer " + token->toUtf8());
      scope_.get<Api>().setHeader(*token);
    }
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro no onRequest interceptor:" << error.what();
  }
  co_return;
}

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

QCoro::Task<InterceptorVerdict> AuthInterceptor::handleUnauthorized(ApiRequest request,
                                                                    ApiResult* reply) {
  TokenRefresher& refresher = scope_.get<TokenRefresher>();
  if (refresher.logoutInProgress()) {
    qCInfo(lcAuth) << "Recebeu 401 mas logout já em andamento - rejeitando requisição";
    reply->failureText = sessionExpiredMessage();
    co_return InterceptorVerdict::Reject;
  }
  try {
    const bool refreshed = co_await refresher.refresh();
    if (refreshed) {
      QCoro::Task<std::optional<ApiResult>> retry = _retryRequest(std::move(request));
      if (std::optional<ApiResult> retried = co_await std::move(retry)) {
        *reply = std::move(*retried);
        co_return InterceptorVerdict::Resolve;
      }
    }
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro ao tentar refresh:" << error.what();
  }
  reply->failureText = scope_.get<TokenRefresher>().logoutInProgress() ? sessionExpiredMessage()
                                                                       : sessionNotRenewedMessage();
  co_return InterceptorVerdict::Reject;
}

QCoro::Task<std::optional<ApiResult>> AuthInterceptor::_retryRequest(ApiRequest request) {
  try {
    const std::optional<QString> token = scope_.get<Api>().storedToken();
    if (!token) co_return std::nullopt;
    request.setHeader("Authorization", "Bearer " + token->toUtf8());
    // The retry is not tied to the shared cancel token: it belongs to a
    // request already under way.
    request.cancelToken = CancelToken();
    QCoro::Task<ApiResult> sent = scope_.get<Api>().sendDirect(
        std::move(request), ApiTimeouts{kRetryTimeout, kRetryTimeout, kRetryTimeout});
    ApiResult result = co_await std::move(sent);
    if (result.outcome != ApiOutcome::Replied) co_return std::nullopt;
    co_return result;
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro ao repetir requisição:" << error.what();
  }
  co_return std::nullopt;
}

InterceptorVerdict AuthInterceptor::handleMaintenance(ApiResult& reply) {
  if (!NavigationService::currentContextExists()) return InterceptorVerdict::Next;
  const MaintenanceInfo notice = noticeOf(reply.body.value_or(Json()));
  reply.failureText = notice.description.isEmpty()
                          ? Translations::tr(QStringLiteral("mensagem_manutencao_padrao"))
                          : notice.description;
  // A burst of 503s shows one dialog.
  if (!*maintenanceOpen_) {
    fireAndForget(showMaintenanceDialog(maintenanceOpen_, new ModalMaintenance(notice)));
  }
  reply.handled = true;
  return InterceptorVerdict::Reject;
}

bool AuthInterceptor::isCashRegisterRequired(const Json& body) {
  if (!body.is_object()) return false;
  const QString kReason = QStringLiteral("cash_register_required");
  const Json& message = Convert::valueAt(body, "message");
  const Json& data = Convert::valueAt(body, "data");
  const Json& error = data.is_object() ? Convert::valueAt(data, "error") : data;
  return (message.is_string() && Convert::textForm(message) == kReason) ||
         (data.is_object() && error.is_string() && Convert::textForm(error) == kReason);
}

InterceptorVerdict AuthInterceptor::_handleCashRegisterRequired(ApiResult& reply) {
  try {
    if (!reply.body || !isCashRegisterRequired(*reply.body)) return InterceptorVerdict::Next;
    reply.failureText = Translations::tr(QStringLiteral("cash_register_required"));
    if (NavigationService::currentContextExists()) {
      if (!*cashAlertOpen_) {
        const bool mayOpenTill =
            scope_.get<AuthSession>().hasAdminPermission(QStringLiteral("manage_cash_flow"));
        fireAndForget(showCashRegisterAlert(cashAlertOpen_, mayOpenTill));
      }
      reply.handled = true;
    }
    return InterceptorVerdict::Reject;
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro em _handleCashRegisterRequired:" << error.what();
  }
  return InterceptorVerdict::Next;
}

}  // namespace zunaro
