#include "main/app_sessions.h"

#include "interface/platform_plugins.h"
#include "main/app_access.h"
#include "provider/auth_provider.h"

namespace zunaro {

OrderLineSession orderLineSessionFromApp() {
  if (AuthProvider* auth = currentAuthProvider())
    return OrderLineSession::from(*auth, appFeedback());
  OrderLineSession session;
  session.feedback = appFeedback();
  return session;
}

MenuOrderSession menuOrderSessionFromApp() {
  MenuOrderSession session;
  if (AuthProvider* auth = currentAuthProvider()) {
    session.hasPermission = [auth](const QString& alias) {
      return auth->hasAdminPermission(alias);
    };
    session.company = auth->user().company;
  }
  session.share = pluginOf<SharePlugin>();
  session.feedback = appFeedback();
  return session;
}

}  // namespace zunaro
