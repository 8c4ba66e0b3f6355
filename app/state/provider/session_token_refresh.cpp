#include "provider/session_token_refresh.h"

#include <QPointer>

#include <exception>

#include "service/api/token_refresher.h"
#include "utils/convert.h"
#include "utils/logging/error_logger.h"

namespace zunaro {

SessionTokenRefresh::SessionTokenRefresh(TokenRefresher& refresher, ErrorLogger& logger,
                                         QObject* parent)
    : QObject(parent), refresher_(refresher), logger_(logger) {}

QCoro::Task<SessionTokenRefresh::Outcome> SessionTokenRefresh::refresh() {
  QPointer<SessionTokenRefresh> self(this);
  Outcome outcome;
  try {
    // One refresh for the whole process: the REST client's interceptor and
    // this path wait for the same request. It stores the tokens through
    // saveToken before answering, and signs out locally on a 401.
    lastTokenReply_.reset();
    QCoro::Task<bool> shared = refresher_.refresh();
    outcome.renewed = co_await std::move(shared);
    // The holder went with its session: nothing here is left to read.
    if (!self) co_return outcome;
    if (outcome.renewed && lastTokenReply_) {
      // The user is replaced only when the reply brings one.
      const Json& top = Convert::valueAt(*lastTokenReply_, "user");
      const Json& nested = Convert::valueAt(Convert::valueAt(*lastTokenReply_, "data"), "user");
      const Json& userMap = top.is_object() ? top : nested;
      if (userMap.is_object()) outcome.user = User::fromMap(userMap);
    }
  } catch (const std::exception& error) {
    if (self) {
      logger_.log(QStringLiteral("refreshToken\n\n") + QString::fromUtf8(error.what()),
                  QStringLiteral("refreshToken"));
    }
    outcome = Outcome{};
  }
  co_return outcome;
}

}  // namespace zunaro
