#pragma once

#include <QObject>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

#include "service/api/api_types.h"

namespace zunaro {

class Api;
class Feedback;
class PreferencesStore;
class SessionAccess;

namespace detail {
// A waiter's end: the refresh's answer, or false at the time limit.
class RefreshWait : public QObject {
  Q_OBJECT
 public:
  std::optional<bool> answer;
  bool timedOut{false};
  void end(bool value, bool byTimeout = false);
 Q_SIGNALS:
  void ended();
};
}  // namespace detail

// The one token refresh of the process, shared by the
// authentication interceptor and the session's own refresh path: however
// many callers ask at once, one request goes to auth/refresh and all of them
// get its answer. A caller arriving within 100 ms after it ended gets the
// same answer; a later one starts a new refresh.
//
// Only a refresh the server answers with `code` 401 signs the user out;
// network failures and other codes leave the session as it is.
class TokenRefresher : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(TokenRefresher)

 public:
  struct Timing {
    std::chrono::milliseconds waitLimit{30000};       // a waiter gives up after this
    std::chrono::milliseconds reuseWindow{100};       // an ended refresh's answer is reused
    std::chrono::milliseconds logoutHold{2000};       // 401s are refused after a sign-out
    std::chrono::milliseconds requestTimeout{15000};  // connect and receive, each
  };

  // The session is attached once it exists (it shares this refresh).
  TokenRefresher(Api& api, PreferencesStore& store, Feedback& feedback);
  ~TokenRefresher() override;

  void setSession(SessionAccess* session) { session_ = session; }

  // True when the session now holds a fresh access token (stored under
  // "jwt" before the answer is given).
  [[nodiscard]] QCoro::Task<bool> refresh();

  bool logoutInProgress() const { return logoutInProgress_; }
  bool refreshPending() const { return pending_; }

  void setTiming(Timing timing) { timing_ = timing; }
  const Timing& timing() const { return timing_; }

  // What the reuse window is measured with (the steady clock by default);
  // tests move their own clock past it instead of waiting.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void setClock(Clock clock);

  // The headers of a refresh, computed at each refresh from the session:
  // "app-origin", "app-version", "x-time-zone", "x-auth-id" (when a user is
  // signed in), "x-system-version" and "x-device" (when the system says),
  // "Content-Type", and "Authorization" with the token to present.
  HeaderList refreshHeaders(const QString& token) const;

 Q_SIGNALS:
  void refreshFinished(bool answer);
  void signedOut();

 private:
  QCoro::Task<bool> runRefresh();
  QCoro::Task<bool> _refreshToken();
  void _logoutUser();

  Api& api_;
  PreferencesStore& store_;
  Feedback& feedback_;
  SessionAccess* session_{};
  Timing timing_;
  bool pending_{false};
  std::optional<bool> recentAnswer_;
  std::chrono::steady_clock::time_point answeredAt_;
  Clock clock_;
  bool logoutInProgress_{false};
  QTimer logoutTimer_;
};

}  // namespace zunaro
