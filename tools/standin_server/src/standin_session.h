#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace standin {

class StandinServer;
struct StandinRequest;

// The sessions the stand-in has handed out: access and refresh tokens, each
// for one user of the seed's "users".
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
  StandinServer& server_;
  QHash<QString, qint64> access_;
  QHash<QString, qint64> refresh_;
  int counter_{0};
};

// auth/login, auth/logout, auth/me and auth/delete; auth/refresh also
// renews these sessions' tokens (others go to StandinAuth).
void addSessionRoutes(StandinServer& server);

}  // namespace standin
