/*
 * Reads the till's shifts and opens or closes one. The reading calls pass the reply's data
 * through, except list, which decodes a page of CashRegister rows. Opening and closing share
 * amountBody, which differs between them only in the two key names, so both treat amounts and
 * notes alike.
 */
#include "service/api/cash_register_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {
namespace {

// The amount is written in every case, zero included, so a till opened with nothing in it still
// sends opening_amount 0.
Json amountBody(const char* amountKey, double amount, const char* notesKey, const QString& notes) {
  JsonObject body;
  body[amountKey] = amount;
  // Notes of only spaces trim to an empty string and their key is left out; " ok " is sent as
  // "ok".
  const QString trimmed = notes.trimmed();
  if (!trimmed.isEmpty()) body[notesKey] = trimmed.toStdString();
  return Json(std::move(body));
}

}  // namespace

Json CashRegisterService::openBody(double openingAmount, const QString& notes) {
  return amountBody("opening_amount", openingAmount, "opening_notes", notes);
}

Json CashRegisterService::closeBody(double countedAmount, const QString& notes) {
  return amountBody("counted_amount", countedAmount, "closing_notes", notes);
}

QCoro::Task<ApiReply<Json>> CashRegisterService::summary(Api& api, ApiCallOptions options) {
  return replyData(api.get(QStringLiteral("cash-register/summary"), std::move(options)));
}

QCoro::Task<ApiReply<Json>> CashRegisterService::summaryById(Api& api, qint64 id,
                                                             ApiCallOptions options) {
  // Shift 7 is read from cash-register/7/summary.
  return replyData(
      api.get(idPath("cash-register/", id) + QStringLiteral("/summary"), std::move(options)));
}

QCoro::Task<ApiReply<Json>> CashRegisterService::openingContext(Api& api, ApiCallOptions options) {
  return replyData(api.get(QStringLiteral("cash-register/opening-context"), std::move(options)));
}

QCoro::Task<ApiReply<ApiPage<CashRegister>>> CashRegisterService::list(Api& api, int page,
                                                                       ApiCallOptions options) {
  JsonObject body;
  body["page"] = page;
  // The page size is fixed here, so page 2 stands for rows 46 to 90 when every row counts.
  body["per_page"] = kHistoryPageSize;
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("cash-register/list"), Json(std::move(body)), std::move(options));
  co_return decodePage<CashRegister>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CashRegisterService::open(Api& api, double openingAmount,
                                                      const QString& notes,
                                                      ApiCallOptions options) {
  // This is not a coroutine: openBody copies the notes into the body before the task is returned,
  // so the caller's string need not outlive the call.
  return replyData(api.post(QStringLiteral("cash-register/open"), openBody(openingAmount, notes),
                            std::move(options)));
}

QCoro::Task<ApiReply<Json>> CashRegisterService::close(Api& api, double countedAmount,
                                                       const QString& notes,
                                                       ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("cash-register/close"), closeBody(countedAmount, notes),
                            std::move(options)));
}

}  // namespace zunaro
