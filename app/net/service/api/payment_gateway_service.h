#pragma once

#include <QCoroTask>
#include <QString>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's online payment gateway account (Asaas or Woovi), kept on
// the server. The credentials travel once, in `save`; no reply carries them
// back. Each call sends one request and never throws; a failure keeps the
// reply's body (a refused save may say what the server now holds in `data`).
class PaymentGatewayService {
 public:
  // GET payment-gateway: `data` as it came (may be missing).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> get(Api& api, ApiCallOptions options = {});
  // POST payment-gateway with `provider`, `api_key` and, for "asaas" only,
  // `wallet_id`.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, QString apiKey, QString provider,
                                                        QString walletId,
                                                        ApiCallOptions options = {});
  // DELETE payment-gateway.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, ApiCallOptions options = {});

  // The body of `save`, in its order.
  static Json saveBody(const QString& apiKey, const QString& provider, const QString& walletId);
};

}  // namespace zunaro
