/*
 * Sends the printer's map in one POST for both adding and changing; nothing here looks at `id`,
 * which travels inside the body.
 */
#include "service/api/printer_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<Printer>> PrinterService::saveNetwork(Api& api, Json body,
                                                           ApiCallOptions options) {
  return replyRecord<Printer>(api.post(QStringLiteral("configurations/printers/network"),
                                       std::move(body), std::move(options)));
}

}  // namespace zunaro
