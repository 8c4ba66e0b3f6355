#include "service/api/printer_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Printer>> PrinterService::saveNetwork(Api& api, Json body,
                                                           ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.post(QStringLiteral("configurations/printers/network"),
                                         std::move(body), std::move(options));
  co_return decodeRecord<Printer>(co_await std::move(sent));
}

}  // namespace zunaro
