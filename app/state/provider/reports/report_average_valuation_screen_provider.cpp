/*
 * Works out the average ticket by reading the period's closed orders page by page and keeping only
 * running sums. getReportAndWait() owns the loop and the loading flag, while sumPage() sends one
 * request, sums its rows and shows its failure. A generation number ties each page to the search
 * that asked for it, so a newer search makes the older chain stop without touching the result. The
 * result is replaced only after the last page has been summed.
 */
#include "provider/reports/report_average_valuation_screen_provider.h"

#include <QPointer>

#include <exception>
#include <optional>

#include "models/order.h"
#include "service/api/api.h"
#include "service/api/api_envelope.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ReportAverageValuationScreenProvider::ReportAverageValuationScreenProvider(Api& api,
                                                                           Feedback* feedback,
                                                                           QObject* parent)
    : ReportProvider(api, feedback, policyOf(), parent) {}

ReportPolicy ReportAverageValuationScreenProvider::policyOf() {
  return {.perPage = kPerPage};
}

void ReportAverageValuationScreenProvider::getReport() {
  fireAndForget(getReportAndWait());
}

QCoro::Task<bool> ReportAverageValuationScreenProvider::getReportAndWait() {
  if (isDisposed() || !validatePeriod()) co_return false;
  QPointer<ReportAverageValuationScreenProvider> self(this);
  const quint64 generation = ++generation_;
  // Written to the shared filters before searchBody() reads them, and it stays set there after the
  // search.
  filters().status = OrderStatusEnum::closed;
  const JsonObject body = searchBody();
  pagesRead_ = 0;
  setIsLoading(true);

  double value = 0;
  qint64 summed = 0;
  std::optional<qint64> paginationTotal;
  int page = 1;
  int lastPage = 1;
  bool ok = true;
  while (ok && page <= lastPage) {
    JsonObject pageBody = body;
    pageBody["page"] = page;
    QCoro::Task<AverageTicketPage> asked = sumPage(std::move(pageBody), generation);
    const AverageTicketPage read = co_await std::move(asked);
    // The loading flag is left alone here: a newer search has set it for itself and clears it at
    // its own end.
    if (!self || read.superseded) co_return false;
    ++pagesRead_;
    if (!read.ok) {
      ok = false;
      break;
    }
    value += read.value;
    summed += read.summed;
    paginationTotal = read.paginationTotal;
    // A reply without paging ends the chain where it is.
    lastPage = read.lastPage;
    ++page;
  }
  if (ok) {
    setHasError(false);
    // The count comes from the last page read; without a total there, the number of orders summed
    // stands in for it.
    result_ = ReportAverageTicket::fromSums(value, summed, paginationTotal.value_or(summed));
    markSearched();
  }
  setIsLoading(false);
  co_return ok;
}

QCoro::Task<ReportAverageValuationScreenProvider::AverageTicketPage>
ReportAverageValuationScreenProvider::sumPage(JsonObject body, quint64 generation) {
  QPointer<ReportAverageValuationScreenProvider> self(this);
  AverageTicketPage out;
  // Read before the body is moved into the request below.
  const int page = static_cast<int>(Convert::toIntOrZero(body["page"]));
  std::optional<QString> thrown;
  std::optional<ApiError> failure;
  try {
    QCoro::Task<ApiResult> sent = ReportService::salesReport(api(), Json(std::move(body)));
    const ApiResult reply = co_await std::move(sent);
    if (!self || generation != generation_ || isDisposed()) {
      out.superseded = true;
      co_return out;
    }
    if (!reply.replied() || !reply.body || !isSuccessEnvelope(*reply.body)) {
      failure = apiErrorOf(reply);
    } else {
      out.ok = true;
      // A reply without paging names its own page as the last, so the caller's loop ends after it.
      out.lastPage = page;
      const JsonObject* envelope = reply.body->if_object();
      const Json* data = envelope ? envelope->if_contains("data") : nullptr;
      const JsonObject* dataMap = data ? data->if_object() : nullptr;
      if (dataMap) {
        if (const Json* rows = dataMap->if_contains("data"); rows && rows->is_array()) {
          for (const Json& row : rows->as_array()) {
            if (!row.is_object()) continue;
            out.value += ReportAverageTicket::valueOf(Order::fromMap(row));
            ++out.summed;
          }
        }
        if (const Json* paging = dataMap->if_contains("pagination");
            paging && paging->is_object()) {
          const JsonObject& map = paging->as_object();
          if (const Json* last = map.if_contains("last_page")) {
            // Never below the page just read: page 3 with a last_page of 2 gives 3, and the loop
            // ends when page becomes 4.
            out.lastPage = std::max(page, static_cast<int>(Convert::toIntOrZero(*last)));
          }
          if (const Json* total = map.if_contains("total")) {
            out.paginationTotal = Convert::toIntOrZero(*total);
          }
        }
      }
    }
  } catch (const std::exception& error) {
    thrown = QString::fromUtf8(error.what());
  }
  // Checked again because a throw skips the check inside the try; a superseded page must show no
  // error.
  if (!self || generation != generation_ || isDisposed()) {
    out.superseded = true;
    co_return out;
  }
  if (failure) {
    out.ok = false;
    setHasError(true);
    showPageFailure(*failure);
  } else if (thrown) {
    out.ok = false;
    errorToast(*thrown);
    setHasError(true);
  }
  co_return out;
}

}  // namespace zunaro
