#include "standin_session.h"

#include <QJsonArray>

#include "standin_server.h"

namespace standin {
namespace {

QJsonObject findUser(StandinStore& store, const QString& email) {
  for (const QJsonValue& row : store.rows(QStringLiteral("users"))) {
    const QJsonObject user = row.toObject();
    if (user.value(QStringLiteral("email")).toString().compare(email, Qt::CaseInsensitive) == 0) {
      return user;
    }
  }
  return {};
}

}  // namespace

StandinSessions::StandinSessions(StandinServer& server) : QObject(&server), server_(server) {
  setObjectName(QStringLiteral("standinSessions"));
}

qint64 StandinSessions::userFor(const StandinRequest& request) const {
  return access_.value(request.bearerToken(), 0);
}

QJsonObject StandinSessions::issue(qint64 userId) {
  ++counter_;
  const QString access = QStringLiteral("session-access-%1-%2").arg(userId).arg(counter_);
  const QString refresh = QStringLiteral("session-refresh-%1-%2").arg(userId).arg(counter_);
  access_.insert(access, userId);
  refresh_.insert(refresh, userId);
  return {{QStringLiteral("token"), access},
          {QStringLiteral("refresh_token"), refresh},
          {QStringLiteral("token_type"), QStringLiteral("bearer")},
          {QStringLiteral("expires_in"), 60}};
}

QJsonObject StandinSessions::publicUser(qint64 userId) const {
  QJsonObject user = server_.store().row(QStringLiteral("users"), userId);
  if (user.isEmpty()) return user;
  user.remove(QStringLiteral("password"));
  const qint64 companyId = user.value(QStringLiteral("company_id")).toInteger();
  const QJsonObject company = server_.store().value(QStringLiteral("company")).toObject();
  if (companyId != 0 && company.value(QStringLiteral("id")).toInteger() == companyId) {
    user.insert(QStringLiteral("company"), company);
  }
  return user;
}

void StandinSessions::revoke(const StandinRequest& request) {
  const QString token = request.bearerToken();
  const qint64 userId = access_.take(token);
  if (userId == 0) return;
  for (auto it = refresh_.begin(); it != refresh_.end();) {
    it = it.value() == userId ? refresh_.erase(it) : std::next(it);
  }
}

QJsonObject StandinSessions::refresh(const StandinRequest& request) {
  const QString token = request.bearerToken();
  if (!refresh_.contains(token)) return {};
  return issue(refresh_.take(token));
}

void addSessionRoutes(StandinServer& server) {
  auto* sessions = new StandinSessions(server);

  // Replaces the plain refresh route: the sessions' own tokens first.
  server.route("POST", QStringLiteral("auth/refresh"),
               [&server, sessions](const StandinRequest& request) {
                 const QJsonObject renewed = sessions->refresh(request);
                 if (renewed.isEmpty()) return server.auth().refresh(request);
                 return StandinReply::envelope(renewed);
               });

  server.route(
      "POST", QStringLiteral("auth/login"), [&server, sessions](const StandinRequest& request) {
        const QString email = request.field(QStringLiteral("email")).toString().trimmed();
        const QString password = request.field(QStringLiteral("password")).toString();
        const QJsonObject user = findUser(server.store(), email);
        if (user.isEmpty() || user.value(QStringLiteral("password")).toString() != password) {
          // Not 401: that status means an expired session to the client.
          return StandinReply::error(422, QStringLiteral("E-mail ou senha inválidos"));
        }
        const qint64 id = user.value(QStringLiteral("id")).toInteger();
        QJsonObject data = sessions->issue(id);
        data.insert(QStringLiteral("user"), sessions->publicUser(id));
        data.insert(QStringLiteral("was_logged"), sessions->nextLoginWasLogged);
        sessions->nextLoginWasLogged = false;
        return StandinReply::envelope(data);
      });

  server.route("POST", QStringLiteral("auth/logout"), [sessions](const StandinRequest& request) {
    if (sessions->userFor(request) == 0) {
      return StandinReply::error(401, QStringLiteral("Unauthenticated."));
    }
    sessions->revoke(request);
    return StandinReply::envelope(QJsonValue(), 200, QStringLiteral("Sessão encerrada"));
  });

  server.route("GET", QStringLiteral("auth/me"), [sessions](const StandinRequest& request) {
    const qint64 id = sessions->userFor(request);
    if (id == 0) return StandinReply::error(401, QStringLiteral("Unauthenticated."));
    return StandinReply::envelope(sessions->publicUser(id));
  });

  server.route(
      "DELETE", QStringLiteral("auth/delete"), [&server, sessions](const StandinRequest& request) {
        const qint64 id = sessions->userFor(request);
        if (id == 0) return StandinReply::error(401, QStringLiteral("Unauthenticated."));
        const QJsonObject user = server.store().row(QStringLiteral("users"), id);
        if (request.field(QStringLiteral("password")).toString() !=
            user.value(QStringLiteral("password")).toString()) {
          return StandinReply::validation(QStringLiteral("Senha incorreta"),
                                          {QStringLiteral("A senha informada está incorreta")});
        }
        sessions->revoke(request);
        server.store().removeRow(QStringLiteral("users"), id);
        return StandinReply::envelope(QJsonValue(), 200, QStringLiteral("Conta excluída"));
      });
}

}  // namespace standin
