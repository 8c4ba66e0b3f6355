#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>

#include "standin_fault.h"
#include "standin_reply.h"
#include "standin_request.h"

namespace standin {

// The stand-in's session tokens. Access tokens work until expired; each
// refresh token works once: auth/refresh answers a new pair for it and
// forgets it, so a client that refreshes twice with one token is caught.
// Requests to _test/secure need a valid access token and answer 401 without.
class StandinAuth {
 public:
  StandinAuth();

  // A fresh session: one access and one refresh token that work now.
  void reset();
  QString accessToken() const { return currentAccess_; }
  QString refreshToken() const { return currentRefresh_; }
  // Every access token issued so far stops working (the session "expired").
  void expireAccessTokens();

  bool isValidAccess(const StandinRequest& request) const;
  // POST auth/refresh: the refresh token in "Authorization: Bearer …".
  StandinReply refresh(const StandinRequest& request);
  int refreshCount() const { return refreshes_; }

 private:
  QString issue(const QString& kind);

  QSet<QString> access_;
  QSet<QString> refresh_;
  QString currentAccess_;
  QString currentRefresh_;
  int counter_{0};
  int refreshes_{0};
};

// Replies for the client's failure paths, for StandinServer::setFault.
StandinFault unauthorizedFault();
// 422 with `data`.`error` "cash_register_required" (or in `message` when
// inMessage is true).
StandinFault cashRegisterRequiredFault(bool inMessage = false);
// 503 with the maintenance notice as `data`; without a notice, only a
// `message`.
StandinFault maintenanceFault(const QJsonObject& notice = {},
                              const QString& message = QStringLiteral("Em manutenção"));

}  // namespace standin
