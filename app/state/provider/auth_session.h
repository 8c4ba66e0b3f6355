#pragma once

#include <QString>

#include <QCoroTask>

#include "service/api/session_access.h"
#include "utils/clock.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;
class PreferencesStore;

// Who is signed in, as far as the foundation needs it (the support message
// and the refresh's "x-auth-id").
struct SessionSummary {
  qint64 userId{0};
  QString userName;
  qint64 companyId{0};
  QString companyName;
};

// The session as the REST client and the dialogs see it. This default keeps
// the tokens in the preferences store and the REST client's "Authorization"
// header and knows no user; the session holder (AuthProvider) adds the
// signed-in user, its permissions and the sign-out's screens.
class AuthSession : public SessionAccess {
 public:
  AuthSession(Api& api, PreferencesStore& store, Feedback& feedback);
  ~AuthSession() override;
  AuthSession(const AuthSession&) = delete;
  AuthSession& operator=(const AuthSession&) = delete;

  // Stores the tokens of a login or refresh reply (storeTokens) in one write
  // of the preferences file; completes once they are stored.
  [[nodiscard]] QCoro::Task<void> saveToken(Json reply) override;
  // Forgets the session: removes the stored tokens and user, starts the REST
  // client again and opens the initial route. With tellServer false the
  // server is not called.
  [[nodiscard]] QCoro::Task<void> signOut(bool tellServer) override;
  // No user is known here, so nobody passes.
  virtual bool hasAdminPermission(const QString& alias = {}, bool onlyOwner = false) const;
  virtual bool isSignedIn() const { return false; }
  // The application's version text ("app-version").
  QString appVersion() const override;
  virtual SessionSummary summary() const { return {}; }

  bool mayOpenCashRegister() const override {
    return hasAdminPermission(QStringLiteral("manage_cash_flow"));
  }
  qint64 authId() const override { return summary().userId; }

  void setClock(Clock clock) { clock_ = std::move(clock); }

 protected:
  // The one rule for a reply's tokens. The token map is the reply itself
  // when it has `token`, else its `data`. `token` goes under "jwt" (empty
  // when absent) and into the REST client's "Authorization" first, so that a
  // reply with a bad expiry still leaves a usable session; then a non-empty
  // `refresh_token` under "refresh", now in milliseconds under "jwtTime",
  // and now plus `expires_in` minutes under "jwtExpireIn". A missing or
  // non-whole `expires_in` removes "jwtExpireIn" (a stale expiry would tell
  // the live channel the token is fine) and logs once. Writes through the
  // store without batching: callers batch. Never throws.
  void storeTokens(const Json& reply);

  // Removes the stored tokens and user in one write and starts the REST
  // client again without "Authorization". Throws what the store or the
  // client throws.
  void forgetStoredSession();

  Api& api_;
  PreferencesStore& store_;
  Feedback& feedback_;
  Clock clock_;
};

}  // namespace zunaro
