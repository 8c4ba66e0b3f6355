#pragma once

#include <QCoroTask>
#include <QString>

#include "models/cash_register.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's till: its shifts and their figures, computed by the server.
// Each call sends one request with the REST client's shared cancel token or
// the caller's own and never throws; deciding what a reply means is the
// caller's job.
//
// Used by the cash register screen, the opening and closing screens and the
// shift history detail.
class CashRegisterService {
 public:
  static constexpr int kHistoryPageSize = 45;

  // GET cash-register/summary: `data` as it came (`cash_register`, the open
  // shift or null, and `summary`).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> summary(Api& api, ApiCallOptions options = {});
  // GET cash-register/{id}/summary: the same keys for that shift.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> summaryById(Api& api, qint64 id,
                                                               ApiCallOptions options = {});
  // GET cash-register/opening-context: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> openingContext(Api& api,
                                                                  ApiCallOptions options = {});
  // POST cash-register/list with `page` and `per_page` 45: the closed
  // shifts of that page (rows that are not maps skipped) and the paging.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<CashRegister>>> list(
      Api& api, int page, ApiCallOptions options = {});
  // POST cash-register/open with `opening_amount` and `opening_notes`
  // (trimmed, left out when empty): `data`, the shift just opened.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> open(Api& api, double openingAmount,
                                                        const QString& notes,
                                                        ApiCallOptions options = {});
  // POST cash-register/close with `counted_amount` and `closing_notes`
  // (trimmed, left out when empty): `data`, the shift just closed.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> close(Api& api, double countedAmount,
                                                         const QString& notes,
                                                         ApiCallOptions options = {});

  // The bodies the two calls send.
  static Json openBody(double openingAmount, const QString& notes);
  static Json closeBody(double countedAmount, const QString& notes);
};

}  // namespace zunaro
