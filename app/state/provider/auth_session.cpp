/*
 * Puts the tokens of a login or refresh reply into the preferences store and the REST client's
 * header, and takes them out again at sign-out. saveToken runs storeTokens inside one store batch;
 * signOut runs forgetStoredSession and then asks for a route. Neither coroutine awaits anything,
 * so the token work is finished within the call itself.
 */
#include "provider/auth_session.h"

#include <QDebug>

#include <exception>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"
#include "utils/server_date.h"
#include "utils/build_version.h"

namespace zunaro {
namespace {

// Returns a reference into the reply, so the reply must outlive the result. A null `token` counts
// as absent and selects `data`.
const Json& tokenMap(const Json& reply) {
  if (!Convert::valueAt(reply, "token").is_null()) return reply;
  return Convert::valueAt(reply, "data");
}

}  // namespace

AuthSession::AuthSession(Api& api, PreferencesStore& store, Feedback& feedback)
    : api_(api), store_(store), feedback_(feedback) {}

AuthSession::~AuthSession() = default;

void AuthSession::storeTokens(const Json& reply) {
  try {
    const Json& tokens = tokenMap(reply);
    const QString token = Convert::toStringOrEmpty(Convert::valueAt(tokens, "token"));
    store_.setString(QStringLiteral("jwt"), token);
    api_.setHeader(token);
    // A reply without a refresh token leaves the one already stored in place.
    const QString refresh = Convert::toStringOrEmpty(Convert::valueAt(tokens, "refresh_token"));
    if (!refresh.isEmpty()) store_.setString(QStringLiteral("refresh"), refresh);
    // Read once, so "jwtTime" and "jwtExpireIn" count from the same instant.
    const QDateTime now = nowFrom(clock_);
    store_.setInt(QStringLiteral("jwtTime"), now.toMSecsSinceEpoch());
    const Json& expiresIn = Convert::valueAt(tokens, "expires_in");
    if (expiresIn.is_int64() || expiresIn.is_uint64()) {
      // With `expires_in` 90 the expiry lies 90 * 60 = 5400 seconds after now.
      const qint64 minutes = expiresIn.is_int64() ? expiresIn.get_int64()
                                                  : static_cast<qint64>(expiresIn.get_uint64());
      store_.setString(QStringLiteral("jwtExpireIn"), toIso8601String(now.addSecs(minutes * 60)));
    } else {
      store_.remove(QStringLiteral("jwtExpireIn"));
      qCWarning(lcAuth).noquote() << "[AuthSession] expires_in ausente ou inválido:"
                                  << Convert::textForm(expiresIn);
    }
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "[AuthSession] Erro ao salvar token:" << error.what();
  }
}

QCoro::Task<void> AuthSession::saveToken(Json reply) {
  store_.batch([&] { storeTokens(reply); });
  co_return;
}

void AuthSession::forgetStoredSession() {
  store_.removeKeys({QStringLiteral("jwt"), QStringLiteral("refresh"), QStringLiteral("user"),
                     QStringLiteral("fcmTokenSended"), QStringLiteral("jwtExpireIn"),
                     QStringLiteral("jwtTime")});
  api_.setHeader(QString());
  api_.initialize();
}

QCoro::Task<void> AuthSession::signOut(bool) {
  // A failure while forgetting is only logged, so the route below opens either way.
  try {
    forgetStoredSession();
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "Erro ao sair da sessão:" << error.what();
  }
  // The initial route: the sign-in screen once the route table exists.
  fireAndForget(feedback_.openRoute(QString()));
  co_return;
}

bool AuthSession::hasAdminPermission(const QString&, bool) const {
  return false;
}

QString AuthSession::appVersion() const {
  return buildVersion();
}

}  // namespace zunaro
