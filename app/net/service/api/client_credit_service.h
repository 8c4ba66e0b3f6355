#pragma once

#include <QCoroTask>

#include "models/client.h"
#include "models/client_credit_profile.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// Sales on credit: one client's debt and its settlement, and the clients
// who owe. Each call sends one request and never throws; a settlement is
// never sent again by the client (see SendOnceBody).
//
// Used by the credit profile (profile, settlement) and the debtors list.
class ClientCreditService {
 public:
  // GET clients/{uuid}/credit-profile: the profile from `data`, which must
  // be a map.
  [[nodiscard]] static QCoro::Task<ApiReply<ClientCreditProfile>> getCreditProfile(
      Api& api, QString uuid, ApiCallOptions options = {});
  // POST clients/credit-debtors with `page`, `per_page` and `name`.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Client>>> getCreditDebtors(
      Api& api, Json body, ApiCallOptions options = {});
  // POST clients/{uuid}/credit/pay with the settlement body; only the
  // reply's code matters.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> payCredit(Api& api, Json body, QString uuid,
                                                             ApiCallOptions options = {});
};

}  // namespace zunaro
