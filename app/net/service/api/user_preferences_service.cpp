#include "service/api/user_preferences_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> UserPreferencesService::update(Api& api, Json body) {
  QCoro::Task<ApiResult> sent = api.put(QStringLiteral("user-preferences"), std::move(body));
  co_return decodeBody(co_await std::move(sent));
}

}  // namespace zunaro
