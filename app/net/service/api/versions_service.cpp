#include "service/api/versions_service.h"

#include "service/api/record_service_calls.h"

namespace zunaro {

template class RecordService<Version, kVersionPaths>;

QCoro::Task<ApiReply<Json>> VersionsService::checkUpdate(Api& api, Json body,
                                                         ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("versions/check-for-update"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
