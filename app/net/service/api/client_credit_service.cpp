#include "service/api/client_credit_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<ClientCreditProfile>> ClientCreditService::getCreditProfile(
    Api& api, QString uuid, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.get(
      QStringLiteral("clients/") + uuid + QStringLiteral("/credit-profile"), std::move(options));
  co_return decodeRecord<ClientCreditProfile>(co_await std::move(sent));
}

QCoro::Task<ApiReply<ApiPage<Client>>> ClientCreditService::getCreditDebtors(
    Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("clients/credit-debtors"), std::move(body), std::move(options));
  co_return decodePage<Client>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ClientCreditService::payCredit(Api& api, Json body, QString uuid,
                                                           ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("clients/") + uuid + QStringLiteral("/credit/pay"), std::move(body),
               std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
