/*
 * Fetches one page of an order's audit log, sending the page number and fixed page size as query
 * items.
 */
#include "service/api/audit_log_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> AuditLogService::listByOrder(Api& api, QString orderId, int page,
                                                         ApiCallOptions options) {
  // Items are appended, not replaced: a page already in the caller's query would be sent twice.
  options.query.addQueryItem(QStringLiteral("page"), QString::number(page));
  options.query.addQueryItem(QStringLiteral("per_page"), QString::number(kPerPage));
  const QString path = QStringLiteral("orders/") + orderId + QStringLiteral("/audit-logs");
  QCoro::Task<ApiResult> sent = api.get(path, std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
