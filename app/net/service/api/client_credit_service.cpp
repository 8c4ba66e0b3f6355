/*
 * Reads a client's credit profile, lists the clients who owe and posts a settlement. The three
 * calls differ in decoding: one record, one page of clients, or the plain data.
 */
#include "service/api/client_credit_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<ClientCreditProfile>> ClientCreditService::getCreditProfile(
    Api& api, QString uuid, ApiCallOptions options) {
  return replyRecord<ClientCreditProfile>(api.get(
      QStringLiteral("clients/") + uuid + QStringLiteral("/credit-profile"), std::move(options)));
}

QCoro::Task<ApiReply<ApiPage<Client>>> ClientCreditService::getCreditDebtors(
    Api& api, Json body, ApiCallOptions options) {
  return replyPage<Client>(
      api.post(QStringLiteral("clients/credit-debtors"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ClientCreditService::payCredit(Api& api, Json body, QString uuid,
                                                           ApiCallOptions options) {
  // The uuid travels only in this path and is not added to the body; "u1" posts to
  // clients/u1/credit/pay.
  return replyData(api.post(QStringLiteral("clients/") + uuid + QStringLiteral("/credit/pay"),
                            std::move(body), std::move(options)));
}

}  // namespace zunaro
