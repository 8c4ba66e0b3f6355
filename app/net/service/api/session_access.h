#pragma once

#include <QString>

#include <QCoroTask>

#include "utils/json.h"

namespace zunaro {

// What the REST client's token refresh and interceptor need of the session
// (the session holder implements it).
class SessionAccess {
 public:
  virtual ~SessionAccess() = default;

  // Stores the tokens of a login or refresh reply; completes once stored.
  [[nodiscard]] virtual QCoro::Task<void> saveToken(Json reply) = 0;
  // Ends the session locally (tellServer false) or with the server.
  [[nodiscard]] virtual QCoro::Task<void> signOut(bool tellServer) = 0;
  // Whether the signed-in user may open the till ("manage_cash_flow").
  virtual bool mayOpenCashRegister() const = 0;
  // The signed-in user's id for "x-auth-id"; 0 when nobody is signed in.
  virtual qint64 authId() const = 0;
  // The application's version text ("app-version").
  virtual QString appVersion() const = 0;
};

}  // namespace zunaro
