#pragma once

#include <QObject>

#include <QCoroTask>

#include <optional>

#include "models/user.h"
#include "utils/json.h"

namespace zunaro {

class ErrorLogger;
class TokenRefresher;

// The session's own token refresh: it waits for the process's one refresh
// (the REST client's interceptor shares it) and reads the user the refresh
// reply brings. It never touches the session holder: the holder applies
// the user it answers. Made and owned by AuthProvider.
class SessionTokenRefresh : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(SessionTokenRefresh)

 public:
  struct Outcome {
    // New tokens were obtained (and stored through the session's saveToken).
    bool renewed{false};
    // The user of the refresh reply, when it brought one.
    std::optional<User> user;
  };

  SessionTokenRefresh(TokenRefresher& refresher, ErrorLogger& logger, QObject* parent = nullptr);

  // Never throws: a failure is logged and answers not renewed.
  [[nodiscard]] QCoro::Task<Outcome> refresh();
  // Every token reply the session stores comes here: a successful refresh
  // takes its user from the last one.
  void tokenReplySaved(const Json& reply) { lastTokenReply_ = reply; }

 private:
  TokenRefresher& refresher_;
  ErrorLogger& logger_;
  std::optional<Json> lastTokenReply_;
};

}  // namespace zunaro
