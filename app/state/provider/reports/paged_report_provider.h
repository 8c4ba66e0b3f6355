#pragma once

#include <QList>

#include <QCoroTask>

#include <utility>

#include "feedback/feedback.h"
#include "provider/paged_list_loader.h"
#include "provider/reports/report_row_pages.h"
#include "provider/reports/report_reply_reader.h"
#include "provider/reports/report_provider.h"
#include "service/api/api_reply.h"

namespace zunaro {

// A paged report: rows of `Row` (its fromMap) page after page, and the
// totals row the policy names. See report_provider.h for the whole picture.
//
// - search(): the period check (a refusal sends nothing and empties the rows),
//   then the body is taken (searchBody()), the totals row goes back to
//   freshTotals() and page 1 replaces the rows.
// - loadMore(): the next page with the search's body, only `page` changed;
//   nothing while a page loads or at the last page.
// - A failed page 1 shows the error view and the error-list alert; a later
//   page keeps the rows and alerts (or toasts, by the policy). A successful
//   page 1 without its row list empties the rows; a later one changes none.
// - A reply of a superseded search, or after dispose(), changes nothing.
template <typename Row>
class PagedReportProvider : public ReportRowsHolder<Row, ReportProvider> {
 public:
  PagedReportProvider(Api& api, Feedback* feedback, ReportPolicy policy, ReportCall call,
                      QObject* parent = nullptr)
      : ReportRowsHolder<Row, ReportProvider>(api, feedback, readingOf(this, call, policy),
                                              rulesOf(this, policy), api, feedback, policy, parent),
        totals_(Row{}) {}

  PagedReportProvider(const PagedReportProvider&) = delete;
  PagedReportProvider& operator=(const PagedReportProvider&) = delete;

  // The totals row of the last reply that had one, or freshTotals() since
  // the search began.
  const Row& totals() const { return totals_; }

  // A new search from page 1 (the search and retry buttons).
  void search() {
    if (this->isDisposed() || !this->validatePeriod()) return;
    JsonObject body = this->searchBody();
    totals_ = freshTotals();
    this->pages().reload(std::move(body));
  }
  // The same, awaitable (tests, and a holder that reads the rows after).
  [[nodiscard]] QCoro::Task<bool> searchAndWait() {
    if (this->isDisposed() || !this->validatePeriod()) co_return false;
    JsonObject body = this->searchBody();
    totals_ = freshTotals();
    QCoro::Task<bool> loaded = this->pages().reloadAndWait(std::move(body));
    co_return co_await std::move(loaded);
  }

 protected:
  // The totals row while a search loads and when its replies have none.
  virtual Row freshTotals() const { return Row{}; }
  // The totals row read from the reply's totals map.
  virtual Row totalsFrom(const Json& map) const { return Row::fromMap(map); }
  // Whether a reply's totals count only beside its row list (a reply
  // without rows then leaves the totals row as it is).
  virtual bool totalsNeedRowList() const { return false; }
  void clearResult() override {
    this->pages().clear();
    totals_ = freshTotals();
  }

 private:
  static PagedListRules rulesOf(PagedReportProvider* self, const ReportPolicy& policy) {
    PagedListRules rules;
    rules.firstPage = PagedListRules::FirstPage::Hook;
    rules.firstPageHook = [self](const ApiError* failure) {
      self->setHasError(true);
      if (failure && self->policy().alertRefusals) self->showPageFailure(*failure);
    };
    rules.laterPage = policy.laterPage == ReportPolicy::LaterPageFailure::Toast
                          ? PagedListRules::LaterPage::WarnToast
                          : PagedListRules::LaterPage::Hook;
    rules.laterPageHook = [self](const ApiError* failure) {
      if (self->policy().laterPage == ReportPolicy::LaterPageFailure::ErrorView) {
        self->setHasError(true);
      }
      if (failure && self->policy().alertRefusals) self->showPageFailure(*failure);
    };
    rules.pagingFromFailure = true;
    rules.ended = [self] { self->markSearched(); };
    return rules;
  }

  static typename ReportRowPages<Row>::Reading readingOf(PagedReportProvider* self, ReportCall call,
                                                         const ReportPolicy& policy) {
    return {.call = call,
            .totals = policy.totals,
            .pageInBody = policy.perPage != ReportPolicy::kNoPaging,
            .replied =
                [self](const ReportReplyRead& read) {
                  self->pendingTotals_ =
                      read.hasRowList || !self->totalsNeedRowList() ? read.totals : Json(nullptr);
                },
            .applied =
                [self](bool) {
                  if (self->pendingTotals_.is_object()) {
                    self->totals_ = self->totalsFrom(self->pendingTotals_);
                  }
                  self->pendingTotals_ = nullptr;
                }};
  }

  Row totals_;
  Json pendingTotals_;
};

}  // namespace zunaro
