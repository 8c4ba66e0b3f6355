/*
 * Sends the user's preferences with a PUT and decodes the reply's whole body for the caller.
 */
#include "service/api/user_preferences_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> UserPreferencesService::update(Api& api, Json body) {
  return replyBody(api.put(QStringLiteral("user-preferences"), std::move(body)));
}

}  // namespace zunaro
