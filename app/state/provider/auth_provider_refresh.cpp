// The session's token refresh.
#include <QPointer>

#include <exception>

#include "main/app_scope.h"
#include "main/scope_error_logger.h"
#include "provider/auth_provider.h"
#include "service/api/token_refresher.h"
#include "utils/convert.h"
#include "utils/logging/error_logger.h"

namespace zunaro {

QCoro::Task<bool> AuthProvider::refreshToken() {
  setIsLoading(true);
  QPointer<AuthProvider> self(this);
  bool renewed = false;
  try {
    // One refresh for the whole process: the REST client's interceptor and
    // this path wait for the same request. It stores the tokens through
    // saveToken before answering, and signs out locally on a 401.
    lastTokenReply_.reset();
    QCoro::Task<bool> shared = scope_.get<TokenRefresher>().refresh();
    renewed = co_await std::move(shared);
    if (!self) co_return renewed;
    if (renewed && lastTokenReply_) {
      // The user is replaced only when the reply brings one.
      const Json& top = Convert::valueAt(*lastTokenReply_, "user");
      const Json& nested = Convert::valueAt(Convert::valueAt(*lastTokenReply_, "data"), "user");
      const Json& userMap = top.is_object() ? top : nested;
      if (userMap.is_object()) setUser(User::fromMap(userMap));
    }
  } catch (const std::exception& error) {
    errorLogger().log(QStringLiteral("refreshToken\n\n") + QString::fromUtf8(error.what()),
                      QStringLiteral("refreshToken"));
    renewed = false;
  }
  if (!self) co_return renewed;
  setIsLoading(false);
  co_return renewed;
}

}  // namespace zunaro
