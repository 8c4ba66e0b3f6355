/*
 * Lists, saves and deletes cash deposits and withdrawals through one template, and reads the cash
 * fund. The record type picks the resource name through CashMovementResource, path() turns it into
 * the request path, and the reply is decoded into a page or handed over as its data.
 */
#include "service/api/cash_movement_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

template <typename Record>
QString CashMovementService<Record>::path(const QString& tail) {
  // The slash is added even when the tail is empty: for deposits path() gives "cash-deposit/" and
  // path("list") gives "cash-deposit/list".
  return QString::fromLatin1(CashMovementResource<Record>::path) + u'/' + tail;
}

template <typename Record>
QCoro::Task<ApiReply<ApiPage<Record>>> CashMovementService<Record>::list(Api& api, int page,
                                                                         ApiCallOptions options) {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  QCoro::Task<ApiResult> sent =
      api.post(path(QStringLiteral("list")), Json(std::move(body)), std::move(options));
  co_return decodePage<Record>(co_await std::move(sent));
}

template <typename Record>
QCoro::Task<ApiReply<Json>> CashMovementService<Record>::save(Api& api, Json body,
                                                              ApiCallOptions options) {
  return replyData(api.post(path(), std::move(body), std::move(options)));
}

template <typename Record>
QCoro::Task<ApiReply<Json>> CashMovementService<Record>::remove(Api& api, qint64 id,
                                                                ApiCallOptions options) {
  return replyData(api.del(path(QString::number(id)), std::move(options)));
}

// The template bodies are visible only in this file, so another record type needs its own
// instantiation here, besides a CashMovementResource specialization.
template class CashMovementService<CashDeposit>;
template class CashMovementService<CashWithdrawal>;

QCoro::Task<ApiReply<Json>> CashFlowService::getFund(Api& api, ApiCallOptions options) {
  return replyData(api.get(QStringLiteral("cash-flow/fund"), std::move(options)));
}

}  // namespace zunaro
