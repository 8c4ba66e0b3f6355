#include "service/api/cash_movement_service.h"

#include "service/api/api.h"

namespace zunaro {

template <typename Record>
QString CashMovementService<Record>::path(const QString& tail) {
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
  QCoro::Task<ApiResult> sent = api.post(path(), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

template <typename Record>
QCoro::Task<ApiReply<Json>> CashMovementService<Record>::remove(Api& api, qint64 id,
                                                                ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(path(QString::number(id)), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

template class CashMovementService<CashDeposit>;
template class CashMovementService<CashWithdrawal>;

QCoro::Task<ApiReply<Json>> CashFlowService::getFund(Api& api, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.get(QStringLiteral("cash-flow/fund"), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
