#pragma once

#include <QCoroTask>
#include <QString>

#include "models/cash_register.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// Where a kind of cash movement lives on the server.
template <typename Record>
struct CashMovementResource;
template <>
struct CashMovementResource<CashDeposit> {
  static constexpr const char* path = "cash-deposit";
};
template <>
struct CashMovementResource<CashWithdrawal> {
  static constexpr const char* path = "cash-withdrawal";
};

// Money put into the till outside a sale (cash-in entries) or taken out of
// it (withdrawals): the two resources answer alike. Each call sends one
// request and never throws; a save is never sent again by the client (see
// SendOnceBody).
//
// Used by the entries and withdrawals lists and their forms.
template <typename Record>
class CashMovementService {
 public:
  static constexpr int kPageSize = 45;

  // POST <resource>/list with `page` and `per_page` 45: the rows of that
  // page (rows that are not maps skipped) and the paging.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Record>>> list(Api& api, int page,
                                                                   ApiCallOptions options = {});
  // POST <resource>/ with the body as given: `data` as it came (the record
  // saved, when the server sends it).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // DELETE <resource>/{id}, no body: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});

  static QString path(const QString& tail = {});
};

using CashDepositService = CashMovementService<CashDeposit>;
using CashWithdrawalService = CashMovementService<CashWithdrawal>;

extern template class CashMovementService<CashDeposit>;
extern template class CashMovementService<CashWithdrawal>;

// The company's cash fund.
//
// Used by the cash-fund popup.
class CashFlowService {
 public:
  // GET cash-flow/fund: `data` as it came (the fund's `value` and
  // `updated_at`).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> getFund(Api& api, ApiCallOptions options = {});
};

}  // namespace zunaro
