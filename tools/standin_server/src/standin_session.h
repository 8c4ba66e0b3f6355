#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace standin {

class StandinServer;
struct StandinRequest;

// The sessions the stand-in has handed out: access and refresh tokens, each
// for one user of the seed's "users".
//
// Tokens are signed with a demo secret (ZUNARO_STANDIN_SECRET, or a fixed
// demo value), so a restarted stand-in still accepts the tokens an earlier
// run issued and the demo client stays signed in. What this run revoked or
// used up is remembered in memory only: a refresh token works once, and a
// sign-out ends every token of that user, the earlier runs' included.
class StandinSessions : public QObject {
  Q_OBJECT

 public:
  explicit StandinSessions(StandinServer& server);

  // The signed-in user's id for the request's bearer token, or 0.
  qint64 userFor(const StandinRequest& request) const;
  // New tokens for a user: {token, refresh_token, expires_in}.
  QJsonObject issue(qint64 userId);
  // The user as the client gets it: without its password, with its company.
  QJsonObject publicUser(qint64 userId) const;
  void revoke(const StandinRequest& request);
  // A new pair for the refresh token presented, which stops working; null
  // when the token is not one of these sessions'.
  QJsonObject refresh(const StandinRequest& request);

  // Whether the next login answers `was_logged` true (tests).
  bool nextLoginWasLogged{false};

 private:
  struct Token {
    qint64 userId{};
    qint64 run{};  // the issuing run's random id
  };
  // The token's user and run when its signature holds, else nothing.
  std::optional<Token> verify(const QString& token, const QString& kind) const;
  QString sign(const QString& kind, qint64 userId);
  std::optional<qint64> liveUser(const QString& token, const QString& kind) const;

  StandinServer& server_;
  QByteArray secret_;
  qint64 run_{};
  // This run's tokens still in force (by token, to their user).
  QHash<QString, qint64> access_;
  QHash<QString, qint64> refresh_;
  // Earlier runs' tokens: the refresh tokens used up, and the users signed
  // out since this run started.
  QSet<QString> usedEarlier_;
  QSet<qint64> signedOutEarlier_;
  int counter_{0};
};

// auth/login, auth/logout, auth/me and auth/delete; auth/refresh also
// renews these sessions' tokens (others go to StandinAuth);
// users/forgot-password.
void addSessionRoutes(StandinServer& server);

}  // namespace standin
