// The session's token refresh.
#include <QDebug>

#include "provider/auth_provider.h"

namespace zunaro {

QCoro::Task<bool> AuthProvider::refreshToken() {
  // The process's one single-flight refresh is the REST client's; until it
  // is available here the session is kept as it is.
  qInfo().noquote() << "[AuthProvider] Renovação de token indisponível";
  co_return false;
}

}  // namespace zunaro
