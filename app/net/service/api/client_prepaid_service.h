#pragma once

#include <QCoroTask>

#include "models/client.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// One page of the clients holding a prepaid balance, with the totals the
// server sends beside it.
struct PrepaidBalancesPage {
  // The rows of `clients`.`data` (non-map rows skipped; none when
  // `clients` is not a page object) and that page object as the paging.
  ApiPage<Client> clients;
  // `totals` as it came; null when absent.
  Json totals;
};

// Prepaid balances: the list of clients holding one, a client's statement,
// top-ups and debits. Each call sends one request and never throws; a
// top-up or debit is never sent again by the client (see SendOnceBody).
//
// Used by the balances list, the prepaid profile, the top-up and debit
// screens and the statement.
class ClientPrepaidService {
 public:
  // POST clients/prepaid-balances with `page`, `per_page` and `name`.
  [[nodiscard]] static QCoro::Task<ApiReply<PrepaidBalancesPage>> getPrepaidBalances(
      Api& api, Json body, ApiCallOptions options = {});
  // GET clients/{uuid}/prepaid/statement?page=&per_page=: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> getStatement(Api& api, QString uuid, int page,
                                                                int perPage,
                                                                ApiCallOptions options = {});
  // POST clients/{uuid}/prepaid/deposit: `data` as it came (the new
  // `balance`).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> deposit(Api& api, Json body, QString uuid,
                                                           ApiCallOptions options = {});
  // POST clients/{uuid}/prepaid/debit: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> debit(Api& api, Json body, QString uuid,
                                                         ApiCallOptions options = {});
};

}  // namespace zunaro
