/*
 * Hands out signed session tokens, checks them, and serves the account routes built on them. A
 * login compares e-mail and password with the "users" rows, issue() signs an access and refresh
 * pair, and a later request brings one of them back as its bearer token, which liveUser() turns
 * into a user id. A token of the current run must also stand in access_ or refresh_; one of
 * another run counts by its signature unless usedEarlier_ or signedOutEarlier_ rules it out. The
 * routes share one StandinSessions object, and they must be added after the plain auth/refresh
 * route, because the later registration wins.
 */
#include "standin_session.h"

#include <QRandomGenerator>
#include <QJsonArray>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

#include "standin_company.h"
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

// The kind is part of the signed text, so a refresh token cannot pass as an access token. It must
// not contain "-", on which verify() splits the payload.
const QString kAccessKind = QStringLiteral("access");
const QString kRefreshKind = QStringLiteral("refresh");

// A token verifies only under the value that signed it, so changing the variable between runs ends
// the sessions of the earlier ones.
QByteArray standinDemoSecret() {
  const QByteArray configured = qgetenv("ZUNARO_STANDIN_SECRET");
  return configured.isEmpty() ? QByteArrayLiteral("zunaro-standin-demo-secret") : configured;
}

}  // namespace

// The run id lies between 1 and 2^62: it fits a qint64 and has no minus sign, which would add a
// part to the payload that verify() splits. The server is the parent, so it deletes this object
// and findChild() can reach it.
StandinSessions::StandinSessions(StandinServer& server)
    : QObject(&server),
      server_(server),
      secret_(standinDemoSecret()),
      run_(qint64(QRandomGenerator::global()->bounded(Q_UINT64_C(1) << 62)) + 1) {
  setObjectName(QStringLiteral("standinSessions"));
}

// User 7's first token in run 123 has the payload "session-access-7-123-1", then a dot and the hex
// MAC. The counter keeps two tokens for the same user apart, which the tables need because the
// token is their key.
QString StandinSessions::sign(const QString& kind, qint64 userId) {
  ++counter_;
  const QString payload =
      QStringLiteral("session-%1-%2-%3-%4").arg(kind).arg(userId).arg(run_).arg(counter_);
  const QByteArray mac =
      QMessageAuthenticationCode::hash(payload.toUtf8(), secret_, QCryptographicHash::Sha256);
  return payload + u'.' + QString::fromLatin1(mac.toHex());
}

// Answers for signature, kind and shape only. Whether the token was revoked or used up is for
// liveUser() to decide.
std::optional<StandinSessions::Token> StandinSessions::verify(const QString& token,
                                                              const QString& kind) const {
  const int macAt = token.lastIndexOf(u'.');
  if (macAt < 0) return std::nullopt;
  const QString payload = token.left(macAt);
  const QByteArray expected =
      QMessageAuthenticationCode::hash(payload.toUtf8(), secret_, QCryptographicHash::Sha256)
          .toHex();
  const QByteArray given = token.mid(macAt + 1).toLatin1();
  // Compared in full whatever differs first: the secret must not leak by timing.
  if (given.size() != expected.size()) return std::nullopt;
  // Each differing byte leaves a bit set in the result, and OR never clears it: 0x61 against 0x63
  // gives 2, so the final value is zero only when all bytes match.
  char difference = 0;
  for (qsizetype i = 0; i < given.size(); ++i) difference |= char(given[i] ^ expected[i]);
  if (difference != 0) return std::nullopt;
  const QStringList parts = payload.split(u'-');
  // The fifth part, the counter, only has to be present; it is not parsed.
  if (parts.size() != 5 || parts[0] != u"session" || parts[1] != kind) return std::nullopt;
  bool userOk = false;
  bool runOk = false;
  Token parsed{parts[2].toLongLong(&userOk), parts[3].toLongLong(&runOk)};
  if (!userOk || !runOk || parsed.userId <= 0) return std::nullopt;
  return parsed;
}

std::optional<qint64> StandinSessions::liveUser(const QString& token, const QString& kind) const {
  const std::optional<Token> parsed = verify(token, kind);
  if (!parsed) return std::nullopt;
  // For this run the table decides, so removing an entry there ends the token although its
  // signature still holds.
  if (parsed->run == run_) {
    const QHash<QString, qint64>& issued = kind == kAccessKind ? access_ : refresh_;
    if (!issued.contains(token)) return std::nullopt;
    return parsed->userId;
  }
  // Earlier runs left no table behind, so their tokens pass unless one of the two sets names the
  // user or the token.
  if (signedOutEarlier_.contains(parsed->userId)) return std::nullopt;
  if (kind == kRefreshKind && usedEarlier_.contains(token)) return std::nullopt;
  return parsed->userId;
}

// 0 can stand for "nobody" because verify() refuses ids of zero or below.
qint64 StandinSessions::userFor(const StandinRequest& request) const {
  return liveUser(request.bearerToken(), kAccessKind).value_or(0);
}

QJsonObject StandinSessions::issue(qint64 userId) {
  const QString access = sign(kAccessKind, userId);
  const QString refresh = sign(kRefreshKind, userId);
  access_.insert(access, userId);
  refresh_.insert(refresh, userId);
  return {{QStringLiteral("token"), access},
          {QStringLiteral("refresh_token"), refresh},
          {QStringLiteral("token_type"), QStringLiteral("bearer")},
          {QStringLiteral("expires_in"), 60}};
}

// Works on its own copy of the row, so taking the password out leaves the store as it was. A user
// who is gone gives an empty object, and "company" is added only when one is found.
QJsonObject StandinSessions::publicUser(qint64 userId) const {
  QJsonObject user = server_.store().row(QStringLiteral("users"), userId);
  if (user.isEmpty()) return user;
  user.remove(QStringLiteral("password"));
  const QJsonObject company =
      companyOf(server_.store(), user.value(QStringLiteral("company_id")).toInteger());
  if (!company.isEmpty()) user.insert(QStringLiteral("company"), company);
  return user;
}

void StandinSessions::revoke(const StandinRequest& request) {
  const QString token = request.bearerToken();
  const std::optional<qint64> userId = liveUser(token, kAccessKind);
  if (!userId) return;
  access_.remove(token);
  // erase() returns the next valid iterator, so the loop steps on by itself only past entries it
  // keeps.
  for (auto it = refresh_.begin(); it != refresh_.end();) {
    it = it.value() == *userId ? refresh_.erase(it) : std::next(it);
  }
  // Blocks this user's tokens from earlier runs. Signing in again still works, since tokens of the
  // current run are not checked against this set.
  signedOutEarlier_.insert(*userId);
}

QJsonObject StandinSessions::refresh(const StandinRequest& request) {
  const QString token = request.bearerToken();
  const std::optional<qint64> userId = liveUser(token, kRefreshKind);
  if (!userId) return {};
  // remove() finds nothing when the token came from an earlier run; it is then noted as used, so
  // that it cannot be presented a second time.
  if (!refresh_.remove(token)) usedEarlier_.insert(token);
  // The user as the server holds it now: a client restarted after its company
  // changed shows the new configuration.
  QJsonObject renewed = issue(*userId);
  renewed.insert(QStringLiteral("user"), publicUser(*userId));
  return renewed;
}

void addSessionRoutes(StandinServer& server) {
  auto* sessions = new StandinSessions(server);

  // Replaces the plain refresh route: the sessions' own tokens first.
  server.route("POST", QStringLiteral("auth/refresh"),
               [&server, sessions](const StandinRequest& request) {
                 // A successful renewal carries at least the new tokens, so an empty object can
                 // only mean that the token was not accepted here.
                 const QJsonObject renewed = sessions->refresh(request);
                 if (renewed.isEmpty()) return server.auth().refresh(request);
                 return StandinReply::envelope(renewed);
               });

  server.route(
      "POST", QStringLiteral("auth/login"), [&server, sessions](const StandinRequest& request) {
        const QString email = request.field(QStringLiteral("email")).toString().trimmed();
        const QString password = request.field(QStringLiteral("password")).toString();
        const QJsonObject user = findUser(server.store(), email);
        // An unknown e-mail and a wrong password get the same answer.
        if (user.isEmpty() || user.value(QStringLiteral("password")).toString() != password) {
          // Not 401: that status means an expired session to the client.
          return StandinReply::error(422, QStringLiteral("E-mail ou senha inválidos"));
        }
        const qint64 id = user.value(QStringLiteral("id")).toInteger();
        QJsonObject data = sessions->issue(id);
        data.insert(QStringLiteral("user"), sessions->publicUser(id));
        data.insert(QStringLiteral("was_logged"), sessions->nextLoginWasLogged);
        // The flag serves one successful login; a refused attempt returns earlier and leaves it
        // set.
        sessions->nextLoginWasLogged = false;
        return StandinReply::envelope(data);
      });

  server.route("POST", QStringLiteral("auth/logout"), [sessions](const StandinRequest& request) {
    // revoke() reports nothing for a token it does not know, so the 401 has to be decided first.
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

  // The same answer whether or not the address has an account, so the route
  // does not tell who is a customer; only a malformed address is refused.
  server.route("POST", QStringLiteral("users/forgot-password"), [](const StandinRequest& request) {
    static const QRegularExpression mail(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    const QString email = request.field(QStringLiteral("email")).toString().trimmed();
    if (!mail.match(email).hasMatch()) {
      return StandinReply::validation(QStringLiteral("Dados inválidos"),
                                      {QStringLiteral("Informe um e-mail válido")});
    }
    return StandinReply::envelope(
        QJsonValue(), 200,
        QStringLiteral("Se houver uma conta com este e-mail, enviamos as instruções para "
                       "redefinir a senha."));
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
        // Deleting the row alone would not be enough: userFor() reads tokens, not the "users"
        // rows, so tokens of earlier runs would still resolve to this id.
        sessions->revoke(request);
        server.store().removeRow(QStringLiteral("users"), id);
        return StandinReply::envelope(QJsonValue(), 200, QStringLiteral("Conta excluída"));
      });
}

}  // namespace standin
