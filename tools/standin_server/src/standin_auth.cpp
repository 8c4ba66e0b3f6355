/*
 * Keeps the session tokens in two sets, one for access and one for refresh, and answers the
 * refresh route from them. A refresh spends the presented token and issues a new pair; the secure
 * test route only looks the bearer token up in the access set. The free functions build canned
 * fault replies and touch no session state.
 */
#include "standin_auth.h"

#include <QJsonDocument>

#include "standin_server.h"

namespace standin {
namespace {

QByteArray jsonBytes(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

StandinAuth::StandinAuth() {
  reset();
}

void StandinAuth::reset() {
  // counter_ keeps running through a reset, so a token handed out before it can't come to match
  // one issued after.
  access_.clear();
  refresh_.clear();
  currentAccess_ = issue(QStringLiteral("access"));
  currentRefresh_ = issue(QStringLiteral("refresh"));
  access_.insert(currentAccess_);
  refresh_.insert(currentRefresh_);
}

// Numbers both kinds from one counter: a new object holds access-1 and refresh-2, and its first
// refresh gives access-3 and refresh-4.
QString StandinAuth::issue(const QString& kind) {
  return QStringLiteral("%1-%2").arg(kind).arg(++counter_);
}

void StandinAuth::expireAccessTokens() {
  // Refresh tokens stay, so a client can still recover through auth/refresh. accessToken() goes on
  // returning the expired token.
  access_.clear();
}

bool StandinAuth::isValidAccess(const StandinRequest& request) const {
  return access_.contains(request.bearerToken());
}

StandinReply StandinAuth::refresh(const StandinRequest& request) {
  // Counted before the check, so refused attempts show in refreshCount() too.
  ++refreshes_;
  const QString presented = request.bearerToken();
  // remove() is both test and spending: it returns false for a token that is unknown or already
  // used.
  if (!refresh_.remove(presented)) {
    return StandinReply::error(401, QStringLiteral("Token inválido"));
  }
  currentAccess_ = issue(QStringLiteral("access"));
  currentRefresh_ = issue(QStringLiteral("refresh"));
  // Access tokens from earlier pairs stay in the set and keep working until expireAccessTokens()
  // or reset().
  access_.insert(currentAccess_);
  refresh_.insert(currentRefresh_);
  const QJsonObject tokens{{QStringLiteral("token"), currentAccess_},
                           {QStringLiteral("refresh_token"), currentRefresh_},
                           {QStringLiteral("token_type"), QStringLiteral("bearer")},
                           {QStringLiteral("expires_in"), 60}};
  return StandinReply::envelope(tokens);
}

StandinFault unauthorizedFault() {
  return StandinFault::error(
      401,
      jsonBytes({{QStringLiteral("code"), 401}, {QStringLiteral("message"), "Unauthenticated."}}),
      "application/json");
}

StandinFault cashRegisterRequiredFault(bool inMessage) {
  QJsonObject body{{QStringLiteral("code"), 422}};
  if (inMessage) {
    body.insert(QStringLiteral("message"), QStringLiteral("cash_register_required"));
  } else {
    body.insert(QStringLiteral("message"), QStringLiteral("Caixa fechado"));
    body.insert(QStringLiteral("data"),
                QJsonObject{{QStringLiteral("error"), QStringLiteral("cash_register_required")}});
  }
  return StandinFault::error(422, jsonBytes(body), "application/json");
}

StandinFault maintenanceFault(const QJsonObject& notice, const QString& message) {
  QJsonObject body{{QStringLiteral("code"), 503}, {QStringLiteral("message"), message}};
  // An empty notice leaves `data` out altogether instead of sending an empty object.
  if (!notice.isEmpty()) body.insert(QStringLiteral("data"), notice);
  return StandinFault::error(503, jsonBytes(body), "application/json");
}

// auth/refresh, and _test/secure for the client's own tests.
void StandinServer::addAuthRoutes() {
  route("POST", QStringLiteral("auth/refresh"),
        [this](const StandinRequest& request) { return auth_.refresh(request); });
  for (const QByteArray method : {"GET", "POST", "PUT", "DELETE"}) {
    route(method, QStringLiteral("_test/secure"), [this](const StandinRequest& request) {
      if (!auth_.isValidAccess(request)) {
        return StandinReply::error(401, QStringLiteral("Unauthenticated."));
      }
      return StandinReply::envelope(QJsonObject{
          {QStringLiteral("authorization"), QString::fromUtf8(request.header("Authorization"))},
          {QStringLiteral("body"), request.json()}});
    });
  }
}

}  // namespace standin
