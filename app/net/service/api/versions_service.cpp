/*
 * Instantiates the record calls for version records in this one place, and sends the update check
 * as a POST whose reply data goes back as JSON.
 */
#include "service/api/versions_service.h"

#include "service/api/record_service_calls.h"
#include "service/api/reply_of.h"

namespace zunaro {

template class RecordService<Version, kVersionPaths>;

QCoro::Task<ApiReply<Json>> VersionsService::checkUpdate(Api& api, Json body,
                                                         ApiCallOptions options) {
  return replyData(
      api.post(QStringLiteral("versions/check-for-update"), std::move(body), std::move(options)));
}

}  // namespace zunaro
