/*
 * Reads, saves and removes the company's gateway account through one fixed path without an id, so
 * the HTTP verb alone selects the operation. Saving builds its body in a separate static method,
 * then awaits the post and decodes `data`.
 */
#include "service/api/payment_gateway_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {
namespace {

const QString kGatewayPath = QStringLiteral("payment-gateway");

}  // namespace

QCoro::Task<ApiReply<Json>> PaymentGatewayService::get(Api& api, ApiCallOptions options) {
  return replyData(api.get(kGatewayPath, std::move(options)));
}

Json PaymentGatewayService::saveBody(const QString& apiKey, const QString& provider,
                                     const QString& walletId) {
  JsonObject body;
  body["provider"] = jsonString(provider);
  body["api_key"] = jsonString(apiKey);
  // For other providers the key is left out altogether, even when walletId holds text. The
  // comparison is exact and case-sensitive, so "Asaas" would not send a wallet.
  if (provider == QLatin1String("asaas")) body["wallet_id"] = jsonString(walletId);
  return Json(std::move(body));
}

QCoro::Task<ApiReply<Json>> PaymentGatewayService::save(Api& api, QString apiKey, QString provider,
                                                        QString walletId, ApiCallOptions options) {
  Json body = saveBody(apiKey, provider, walletId);
  QCoro::Task<ApiResult> sent = api.post(kGatewayPath, std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> PaymentGatewayService::remove(Api& api, ApiCallOptions options) {
  return replyData(api.del(kGatewayPath, std::move(options)));
}

}  // namespace zunaro
