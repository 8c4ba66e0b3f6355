#include "provider/auth_provider.h"

#include <QDebug>
#include <QPointer>

#include <exception>
#include <memory>

#include "main/app_scope.h"
#include "provider/theme_provider.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "service/api/auth_service.h"
#include "singleton/alerts.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/log_categories.h"
#include "utils/server_date.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {
namespace {

const QString kUser = QStringLiteral("user");
const QString kJwt = QStringLiteral("jwt");
const QString kRefresh = QStringLiteral("refresh");
const QString kJwtTime = QStringLiteral("jwtTime");
const QString kJwtExpireIn = QStringLiteral("jwtExpireIn");
const QString kPrintersIos = QStringLiteral("printersIos");

QString openOrdersCacheKey(qint64 companyId) {
  return QStringLiteral("openedOrdersCache_") + QString::number(companyId);
}

// The token map of a login or refresh reply: the reply itself when it holds
// `token`, else its `data`.
const Json& tokenMap(const Json& reply) {
  if (!Convert::valueAt(reply, "token").is_null()) return reply;
  return Convert::valueAt(reply, "data");
}

}  // namespace

AuthProvider::AuthProvider(AppScope& scope) : AuthSession(scope) {
  // Money shows the signed-in company's symbol, read like the rest of the
  // session through the navigator's context. Records made meanwhile read it
  // through currencySymbolInForce(), so nothing they build reaches back here.
  auto symbol = std::make_unique<CompanyCurrencySymbol>();
  symbol->read = [self = QPointer<AuthProvider>(this)]() -> std::optional<QString> {
    if (!self || !NavigationService::currentContextExists()) return std::nullopt;
    if (!self->isSignedIn_ || self->user_.company.id == 0) return std::nullopt;
    return self->user_.company.configuration.currencySymbol;
  };
  scope.set<CompanyCurrencySymbol>(std::move(symbol));
}

AuthProvider::~AuthProvider() {
  // The reader outlives this holder in the scope: from here on it answers
  // nothing.
  isSignedIn_ = false;
}

AuthProvider* AuthProvider::find() {
  AppScope* scope = AppScope::current();
  if (!scope) return nullptr;
  return dynamic_cast<AuthProvider*>(scope->find<AuthSession>());
}

AuthProvider* AuthProvider::instanceRead() {
  if (!NavigationService::currentContextExists()) return nullptr;
  return find();
}

qint64 AuthProvider::sessionCompanyId() const {
  return user_.company.id != 0 ? user_.company.id : user_.companyId;
}

SessionSummary AuthProvider::summary() const {
  return {user_.id, user_.name, user_.company.id, user_.company.name};
}

PreferencesStore& AuthProvider::store() {
  return scope_.get<ConfigurationsSingleton>().store();
}

void AuthProvider::setUser(User user) {
  user_ = std::move(user);
  isSignedIn_ = user_.id > 0;
  writeUser();
  notifyListeners();
}

void AuthProvider::writeUser() {
  // The store writes synchronously, so writes land in the order of changes.
  QString failure;
  try {
    if (!store().setString(kUser, writeJsonString(user_.toMap()))) {
      failure = QStringLiteral("o arquivo de preferências não pôde ser gravado");
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (failure.isEmpty()) return;
  ErrorLogger::instance().log(QStringLiteral("Falha ao salvar dados do usuário: ") + failure,
                              QStringLiteral("auth_save"));
  ToastOverlay::showMessage(QStringLiteral("Falha ao salvar dados do usuário"));
}

void AuthProvider::writePrinters() {
  QString failure;
  try {
    JsonArray list;
    for (const Printer& printer : printersIos_) list.push_back(printer.toMap());
    if (!store().setString(kPrintersIos, writeJsonString(list))) {
      failure = QStringLiteral("o arquivo de preferências não pôde ser gravado");
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (failure.isEmpty()) return;
  ErrorLogger::instance().log(QStringLiteral("Falha ao salvar dados das impressoras: ") + failure,
                              QStringLiteral("auth_save"));
  ToastOverlay::showMessage(Translations::tr(QStringLiteral("falha_ao_salvar_dados_usuario")),
                            ToastOverlayTypeEnum::error);
}

void AuthProvider::setAppVersion(const QString& version) {
  appVersion_ = version;
  scope_.get<Api>().setHeaderKey(version);
  notifyListeners();
}

void AuthProvider::setWasLogged(bool value) {
  wasLogged_ = value;
  notifyListeners();
}

void AuthProvider::setIsDeleting(bool value) {
  isDeleting_ = value;
  notifyListeners();
}

void AuthProvider::setPrintersIos(QList<Printer> printers) {
  printersIos_ = std::move(printers);
  writePrinters();
  notifyListeners();
}

void AuthProvider::addPrinterIos(const Printer& printer) {
  printersIos_.append(printer);
  writePrinters();
  notifyListeners();
}

void AuthProvider::replacePrinterIos(const Printer& printer, int index) {
  if (index < 0 || index >= printersIos_.size()) return;
  printersIos_[index] = printer;
  writePrinters();
  notifyListeners();
}

void AuthProvider::removePrinterIos(int index) {
  if (index < 0 || index >= printersIos_.size()) return;
  printersIos_.removeAt(index);
  writePrinters();
  notifyListeners();
}

QCoro::Task<void> AuthProvider::login(Json credentials) {
  setIsLoading(true);
  QPointer<AuthProvider> self(this);
  try {
    auto signIn = AuthService::signIn(scope_.get<Api>(), std::move(credentials));
    const ApiResult reply = co_await signIn;
    if (!self) co_return;
    const Json* data = reply.data();
    const bool hasToken =
        data && !Convert::toStringOrEmpty(Convert::valueAt(*data, "token")).isEmpty();
    if (reply.isSuccess() && hasToken) {
      const Json& userMap = Convert::valueAt(*data, "user");
      User user = User::fromMap(userMap.is_object() ? userMap : Json(JsonObject{}));
      setWasLogged(Convert::toBool(Convert::valueAt(*data, "was_logged")));
      co_await saveToken(*data);
      if (!self) co_return;
      setUser(std::move(user));
      if (NavigationService::currentContextExists()) scope_.get<ThemeProvider>().initColors();
      // A desktop window has no autofill context to commit.
      const QString next =
          user_.companyId == 0 ? QStringLiteral("/company/registration") : QString();
      fireAndForget(scope_.get<NavigationService>().pushNamedAndRemoveUntil(next));
    } else {
      // A success without tokens cannot start a session: nothing stored changes.
      QString message = reply.isSuccess() ? QString() : reply.message();
      if (message.isEmpty()) message = QStringLiteral("Falha ao autenticar usuário.");
      fireAndForget(Alerts::showAlert(message));
    }
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    ToastOverlay::showMessage(
        QStringLiteral("Não foi possível completar todo o processo de login.\n\n") + text);
    ErrorLogger::instance().log(QStringLiteral("login\n\n") + text, QStringLiteral("login"));
  }
  if (!self) co_return;
  setIsLoading(false);
}

QCoro::Task<void> AuthProvider::saveToken(Json reply) {
  lastTokenReply_ = reply;
  try {
    const Json& tokens = tokenMap(reply);
    const QString token = Convert::toStringOrEmpty(Convert::valueAt(tokens, "token"));
    PreferencesStore& prefs = store();
    // The access token and the header first: a reply with a bad expiry still
    // leaves a usable session.
    prefs.setString(kJwt, token);
    scope_.get<Api>().setHeader(token);
    const QString refresh = Convert::toStringOrEmpty(Convert::valueAt(tokens, "refresh_token"));
    if (!refresh.isEmpty()) {
      prefs.setString(kRefresh, refresh);
    } else {
      qCInfo(lcAuth).noquote() << "[AuthProvider] Resposta sem refresh_token; mantendo o anterior";
    }
    const QDateTime now = nowFrom(clock_);
    prefs.setInt(kJwtTime, now.toMSecsSinceEpoch());
    const Json& expiresIn = Convert::valueAt(tokens, "expires_in");
    if (expiresIn.is_int64() || expiresIn.is_uint64()) {
      const qint64 minutes = expiresIn.is_int64() ? expiresIn.get_int64()
                                                  : static_cast<qint64>(expiresIn.get_uint64());
      prefs.setString(kJwtExpireIn, toIso8601String(now.addSecs(minutes * 60)));
    } else {
      // A stale expiry would tell the live-event channel the token is fine.
      prefs.remove(kJwtExpireIn);
      qCWarning(lcAuth).noquote() << "[AuthProvider] expires_in ausente ou inválido:"
                                  << Convert::textForm(expiresIn);
    }
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "[AuthProvider] Erro ao salvar token:" << error.what();
  }
  co_return;
}

QCoro::Task<bool> AuthProvider::signOutSession(bool tellServer) {
  setIsLoading(true);
  QPointer<AuthProvider> self(this);
  // Captured before the user is emptied: the cache key names the company.
  const qint64 companyId = sessionCompanyId();
  bool result = false;
  bool failed = false;
  try {
    bool accepted = true;
    if (tellServer) {
      const ApiResult reply = co_await AuthService::signOut(scope_.get<Api>());
      if (!self) co_return false;
      accepted = reply.isSuccess();
    }
    if (accepted) {
      removeOpenOrdersCache(companyId);
      co_await clearSharedKeysAndRedirect();
      result = true;
    }
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "[AuthProvider] Erro ao sair:" << error.what();
    failed = true;
  }
  if (!self) co_return result;
  if (failed) {
    removeOpenOrdersCache(companyId);
    co_await clearSharedKeysAndRedirect();
    if (!self) co_return false;
  }
  setIsLoading(false);
  co_return result;
}

QCoro::Task<void> AuthProvider::signOut(bool tellServer) {
  co_await signOutSession(tellServer);
}

void AuthProvider::removeOpenOrdersCache(qint64 companyId) {
  if (companyId <= 0) return;
  try {
    store().remove(openOrdersCacheKey(companyId));
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "[AuthProvider] Erro ao limpar pedidos em cache:"
                                << error.what();
  }
}

QCoro::Task<void> AuthProvider::clearSharedKeysAndRedirect() {
  try {
    removeOpenOrdersCache(sessionCompanyId());
    forgetStoredSession();
    setUser(User{});
    fireAndForget(scope_.get<NavigationService>().push(QString()));
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "[AuthProvider] Erro ao limpar sessão:" << error.what();
    setUser(User{});
  }
  co_return;
}

QCoro::Task<void> AuthProvider::updateMe() {
  setIsLoading(true);
  QPointer<AuthProvider> self(this);
  try {
    const ApiResult reply = co_await AuthService::me(scope_.get<Api>());
    if (!self) co_return;
    const Json* data = reply.data();
    if (reply.isSuccess() && data && data->is_object()) {
      setUser(User::fromMap(*data));
    } else {
      QString message = reply.message();
      if (message.isEmpty()) {
        message = Translations::tr(QStringLiteral("falha_ao_atualizar_dados_perfil"));
      }
      ToastOptions options;
      options.duration = std::chrono::seconds(7);
      ToastOverlay::showMessage(message, options);
    }
  } catch (const std::exception& error) {
    ToastOverlay::showMessage(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  setIsLoading(false);
}

QCoro::Task<AuthProvider::DeleteResult> AuthProvider::remove(Json request) {
  setIsDeleting(true);
  QPointer<AuthProvider> self(this);
  DeleteResult result = false;
  const qint64 companyId = sessionCompanyId();
  try {
    auto removal = AuthService::remove(scope_.get<Api>(), std::move(request));
    const ApiResult reply = co_await removal;
    if (!self) co_return result;
    if (reply.isSuccess()) {
      removeOpenOrdersCache(companyId);
      co_await clearSharedKeysAndRedirect();
      result = true;
    } else {
      result = reply.body ? *reply.body : Json(JsonObject{});
    }
  } catch (const std::exception& error) {
    JsonObject failure;
    failure["code"] = 500;
    failure["message"] = jsonString(QString::fromUtf8(error.what()));
    result = Json(std::move(failure));
  }
  if (!self) co_return result;
  setIsDeleting(false);
  co_return result;
}

bool AuthProvider::hasTarvixPermission() const {
  return user_.type == QLatin1String("admin_app");
}

bool AuthProvider::hasAdminPermission(const QString& alias, bool onlyOwner) const {
  const QString& type = user_.type;
  if (type == QLatin1String("admin_app")) return true;
  if (onlyOwner) {
    if (type == QLatin1String("owner")) return true;
  } else if (type == QLatin1String("owner") || type == QLatin1String("admin")) {
    return true;
  }
  if (alias.isEmpty()) return false;
  for (const UserPermissionForUser& permission : user_.permissions) {
    if (permission.permissionAlias == alias) return true;
  }
  return false;
}

}  // namespace zunaro
