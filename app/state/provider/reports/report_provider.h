#pragma once

// The report framework: every report screen's holder derives from one of
// these, and its view from ReportPage (ui/pages/reports/report_page.h).
//
// - ReportProvider: the filter (ReportFilters), the period check of the
//   report's ReportPolicy (toast, nothing sent), the one-shot cycle of the
//   summaries and charts (runOnce) and hasSearched().
// - PagedReportProvider<Row> (paged_report_provider.h): the paged cycle on
//   the shared PagedListLoader: search() = period check, body snapshot,
//   page 1; loadMore() asks for the next page with the same body, only
//   `page` changed; rows() and totals() (the policy's totals source).
// - ReportExport (report_export.h): the spreadsheet export with its
//   confirmation, saved through Feedback::saveFile.
//
// A paged report, whole:
//
//   class ReportClientRankingScreenProvider
//       : public PagedReportProvider<ReportClientRanking> {
//    public:
//     ReportClientRankingScreenProvider(Api& api, Feedback* feedback)
//         : PagedReportProvider(api, feedback, policyOf(), &ReportService::clientRanking) {}
//     static ReportPolicy policyOf();   // 45 rows, six months, top-level extras
//   };
//
// Its screen (ui/pages/reports/report_page.h) builds the filter card into
// ReportPage::filterLayout(), calls search() from the search button and
// paints rows() in a ReportPaintedList inside ReportPage::content().
// The body is ReportProvider::searchBody(): `page`, `per_page`, then
// ReportFilters::toMap(); a report with other keys overrides it.

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

#include "models/report_filters.h"
#include "provider/notifier_default.h"
#include "provider/reports/report_policy.h"
#include "provider/reports/report_reply_reader.h"
#include "service/api/api_reply.h"
#include "service/api/report_service.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// The error-list alert of a refused report reply (a plain alert with the
// message when its body is no map); nothing without `out`, for a cancel or
// for a failure already shown (session, maintenance).
void alertReportFailure(Feedback* out, const ApiError& failure);

class ReportProvider : public NotifierDefault {
  Q_OBJECT

 public:
  ReportProvider(Api& api, Feedback* feedback, ReportPolicy policy, QObject* parent = nullptr);

  const ReportPolicy& policy() const { return policy_; }
  ReportFilters& filters() { return filters_; }
  const ReportFilters& filters() const { return filters_; }
  Api& api() const { return api_; }

  // Whether a search has been answered (successfully or not) since the
  // screen opened; never cleared.
  bool hasSearched() const { return searched_; }

  // The period of the filter by the policy: a refused one shows the
  // policy's toast (error, 5 seconds; an end before the start its own
  // text), clears the previous search's result and answers false.
  bool validatePeriod();

  // The filter's picks; each writes the filter only (nothing is loaded).
  void setCategories(const QList<Category>& categories);
  void setPaymentMethods(const QList<PaymentMethod>& methods);
  void setClients(std::vector<Client> clients);
  void setEmployees(const QList<User>& employees);
  // Writes the order status ("todos": none) and notifies; nothing is loaded.
  void setStatusEnum(std::optional<OrderStatusEnum> status);
  std::optional<OrderStatusEnum> statusEnum() const { return filters_.status; }

  // The body of a search: `page` 1 and `per_page` (unless the policy has no
  // paging), then the filter's keys.
  virtual JsonObject searchBody() const;

  void dispose() override;

 protected:
  // The one-shot cycle: isLoading while it runs; a success clears the
  // error and hands the whole reply body to `apply` (which empties its
  // result when the reply holds none); a failure sets the error flag and
  // shows the reply's error list; an exception its text as an error toast
  // and the error flag. A call superseded by a later one, or answered after
  // dispose(), changes nothing, flags included. Answers whether `apply` ran.
  // The caller checks the period first.
  [[nodiscard]] QCoro::Task<bool> runOnce(ReportCall call, Json body,
                                          std::function<void(const Json& body)> apply);

  void markSearched() { searched_ = true; }
  // Writes one of the report's own filter values and notifies; nothing is
  // loaded.
  template <class T>
  void setAndNotify(T& field, T value) {
    field = std::move(value);
    notifyListeners();
  }
  // searchBody() with the report's own keys between `per_page` and the
  // filter's keys.
  JsonObject searchBodyWith(const JsonObject& ownKeys) const;
  // The period check of a report that shows its loading state (and the
  // figures it has just zeroed) while it checks: a refused period ends it.
  bool validatePeriodWhileLoading();
  // alertReportFailure on the holder's feedback until it is disposed.
  void showPageFailure(const ApiError& failure);
  // An error toast, 5 seconds (the period's) or the default duration.
  void errorToast(const QString& text, bool fiveSeconds = false);
  // Empties what the last search answered, so the screen shows its empty
  // state; listeners are told by the caller.
  virtual void clearResult() {}

 private:
  void refusePeriod(const QString& text);

  Api& api_;
  ReportPolicy policy_;
  ReportFilters filters_;
  bool searched_{false};
  quint64 onceGeneration_{0};
};

// A report answered in one reply (a summary, a chart, a ring). Its search
// is getReportAndWait(); by default the period check (its toast, nothing
// sent), then the report's call with searchBody(), a successful reply going
// to apply(). A report with other steps overrides it around runReport().
class OneShotReportProvider : public ReportProvider {
  Q_OBJECT

 public:
  OneShotReportProvider(Api& api, Feedback* feedback, ReportPolicy policy, ReportCall call,
                        QObject* parent = nullptr);

  // The search and retry buttons.
  void getReport();
  // The same, awaitable; answers whether a reply was applied.
  [[nodiscard]] virtual QCoro::Task<bool> getReportAndWait();

 protected:
  // runOnce of the report's call with `body`, a success handed to apply().
  [[nodiscard]] QCoro::Task<bool> runReport(Json body);
  // Takes in the body of a successful reply.
  virtual void apply(const Json& reply) = 0;

 private:
  ReportCall call_;
};

// A one-shot report whose reply's `data` map is one record
// (Report::fromMap); a reply without that map leaves none.
template <class Report>
class RecordReportProvider : public OneShotReportProvider {
 public:
  using OneShotReportProvider::OneShotReportProvider;

  const std::optional<Report>& report() const { return report_; }
  // Changes whenever a reply replaces the report.
  quint64 reportGeneration() const { return reportGeneration_; }

 protected:
  void clearResult() override {
    report_.reset();
    ++reportGeneration_;
  }
  void apply(const Json& reply) override {
    const Json* data = replyDataMap(reply);
    report_ = data ? std::optional(Report::fromMap(*data)) : std::nullopt;
    ++reportGeneration_;
    notifyListeners();
  }

 private:
  std::optional<Report> report_;
  quint64 reportGeneration_{0};
};

}  // namespace zunaro
