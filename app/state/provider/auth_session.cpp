#include "provider/auth_session.h"

#include <QDebug>

#include <stdexcept>

#include "main/app_scope.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"
#include "utils/server_date.h"
#include "zunaro/version.h"

namespace zunaro {

AuthSession::AuthSession(AppScope& scope) : scope_(scope) {}

AuthSession::~AuthSession() = default;

AuthSession& AuthSession::instance() {
  AppScope* scope = AppScope::current();
  if (!scope) throw std::logic_error("AuthSession::instance() without an AppScope");
  return scope->get<AuthSession>();
}

QCoro::Task<void> AuthSession::saveToken(Json reply) {
  try {
    const Json* tokens = &reply;
    if (Convert::valueAt(reply, "token").is_null()) tokens = &Convert::valueAt(reply, "data");
    const QString token = Convert::toStringOrEmpty(Convert::valueAt(*tokens, "token"));
    const QString refresh = Convert::toStringOrEmpty(Convert::valueAt(*tokens, "refresh_token"));
    const qint64 expiresIn = Convert::toIntOrZero(Convert::valueAt(*tokens, "expires_in"));
    const QDateTime now = nowFrom(clock_);

    PreferencesStore& store = scope_.get<ConfigurationsSingleton>().store();
    store.setString(QStringLiteral("jwt"), token);
    if (!refresh.isEmpty()) store.setString(QStringLiteral("refresh"), refresh);
    store.setInt(QStringLiteral("jwtTime"), now.toMSecsSinceEpoch());
    store.setString(QStringLiteral("jwtExpireIn"), toIso8601String(now.addSecs(expiresIn * 60)));
    scope_.get<Api>().setHeader(token);
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "Erro ao salvar token:" << error.what();
  }
  co_return;
}

void AuthSession::forgetStoredSession() {
  scope_.get<ConfigurationsSingleton>().store().removeKeys(
      {QStringLiteral("jwt"), QStringLiteral("refresh"), QStringLiteral("user"),
       QStringLiteral("fcmTokenSended"), QStringLiteral("jwtExpireIn"), QStringLiteral("jwtTime")});
  Api& api = scope_.get<Api>();
  api.setHeader(QString());
  api.initialize();
}

QCoro::Task<void> AuthSession::signOut(bool) {
  try {
    forgetStoredSession();
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "Erro ao sair da sessão:" << error.what();
  }
  // The initial route: the sign-in screen once the route table exists.
  fireAndForget(scope_.get<NavigationService>().push(QString()));
  co_return;
}

bool AuthSession::hasAdminPermission(const QString&, bool) const {
  return false;
}

QString AuthSession::appVersion() const {
  return QString::fromLatin1(version::kVersion);
}

}  // namespace zunaro
