/*
 * Sends the two settings requests through Api and lets replyData shape the reply; neither function
 * is a coroutine, so body and options are moved straight into the call and the reply's task is
 * handed back.
 */
#include "service/api/configuration_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> ConfigurationService::update(Api& api, Json body,
                                                         ApiCallOptions options) {
  return replyData(api.put(QStringLiteral("configurations/"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ConfigurationService::deletePrinter(Api& api, qint64 id,
                                                                ApiCallOptions options) {
  return replyData(api.del(idPath("configurations/printers/", id), std::move(options)));
}

}  // namespace zunaro
