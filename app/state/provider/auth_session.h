#pragma once

#include <QString>

#include <QCoroTask>

#include "utils/clock.h"
#include "utils/json.h"

namespace zunaro {

class AppScope;

// Who is signed in, as far as the foundation needs it (the support message
// and the refresh's "x-auth-id").
struct SessionSummary {
  qint64 userId{0};
  QString userName;
  qint64 companyId{0};
  QString companyName;
};

// The session as the REST client and the dialogs see it (a service of
// AppScope). This default keeps the tokens in the preferences store and the
// REST client's "Authorization" header and knows no user; the app shell's
// session holder (AuthProvider) takes its place with AppScope::set and adds
// the signed-in user, its permissions and the sign-out's screens.
class AuthSession {
 public:
  explicit AuthSession(AppScope& scope);
  virtual ~AuthSession();
  AuthSession(const AuthSession&) = delete;
  AuthSession& operator=(const AuthSession&) = delete;

  static AuthSession& instance();

  // Stores the tokens of a login or refresh reply: the token map is the reply
  // itself when it has `token`, else its `data`; `token` under "jwt" (empty
  // when absent), a non-empty `refresh_token` under "refresh", now in
  // milliseconds under "jwtTime", now plus `expires_in` minutes under
  // "jwtExpireIn"; then the REST client's "Authorization" follows. Failures
  // are logged and swallowed.
  [[nodiscard]] virtual QCoro::Task<void> saveToken(Json reply);
  // Forgets the session: removes the stored tokens and user, starts the REST
  // client again and opens the initial route. With tellServer false the
  // server is not called.
  [[nodiscard]] virtual QCoro::Task<void> signOut(bool tellServer);
  // No user is known here, so nobody passes.
  virtual bool hasAdminPermission(const QString& alias = {}, bool onlyOwner = false) const;
  virtual bool isSignedIn() const { return false; }
  // The application's version text ("app-version").
  virtual QString appVersion() const;
  virtual SessionSummary summary() const { return {}; }

  void setClock(Clock clock) { clock_ = std::move(clock); }

 protected:
  // Removes the stored tokens and user in one write and starts the REST
  // client again without "Authorization". Throws what the store or the
  // client throws.
  void forgetStoredSession();

  AppScope& scope_;
  Clock clock_;
};

}  // namespace zunaro
