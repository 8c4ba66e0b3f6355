#pragma once

#include <QList>

#include <QCoroTask>

#include <utility>

#include "feedback/feedback.h"
#include "provider/paged_list_loader.h"
#include "provider/reports/report_reply_reader.h"
#include "provider/reports/report_provider.h"
#include "service/api/api_reply.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// A paged report: rows of `Row` (its fromMap) page after page, and the
// totals row the policy names. See report_provider.h for the whole picture.
//
// - search(): the period check (a refusal sends nothing and keeps the rows),
//   then the body is taken (searchBody()), the totals row goes back to
//   freshTotals() and page 1 replaces the rows.
// - loadMore(): the next page with the search's body, only `page` changed;
//   nothing while a page loads or at the last page.
// - A failed page 1 shows the error view and the error-list alert; a later
//   page keeps the rows and alerts (or toasts, by the policy). A successful
//   page 1 without its row list empties the rows; a later one changes none.
// - A reply of a superseded search, or after dispose(), changes nothing.
template <typename Row>
class PagedReportProvider : public ReportProvider {
 public:
  PagedReportProvider(Api& api, Feedback* feedback, ReportPolicy policy, ReportCall call,
                      QObject* parent = nullptr)
      : ReportProvider(api, feedback, policy, parent),
        call_(call),
        totals_(Row{}),
        loader_(
            *this, feedback, [this](int page) { return fetchPage(page); },
            [this](QList<Row> rows, bool replace) { applyPage(std::move(rows), replace); },
            rulesFor(policy)) {}

  PagedReportProvider(const PagedReportProvider&) = delete;
  PagedReportProvider& operator=(const PagedReportProvider&) = delete;

  const QList<Row>& rows() const { return rows_; }
  // The totals row of the last reply that had one, or freshTotals() since
  // the search began.
  const Row& totals() const { return totals_; }
  // Changes whenever page 1 replaces the rows (a view rebuilds then, and
  // only appends for a later page).
  quint64 rowsGeneration() const { return rowsGeneration_; }
  // The body of the search in force (`page` as sent last).
  const JsonObject& searchedBody() const { return body_; }

  // A new search from page 1 (the search and retry buttons).
  void search() {
    if (isDisposed() || !validatePeriod()) return;
    body_ = searchBody();
    totals_ = freshTotals();
    loader_.reload();
  }
  // The same, awaitable (tests, and a holder that reads the rows after).
  [[nodiscard]] QCoro::Task<bool> searchAndWait() {
    if (isDisposed() || !validatePeriod()) co_return false;
    body_ = searchBody();
    totals_ = freshTotals();
    loader_.reset();
    QCoro::Task<bool> loaded = loader_.load();
    co_return co_await std::move(loaded);
  }
  // The next page (the scroll trigger).
  void loadMore() {
    if (!body_.empty()) loader_.loadMore();
  }
  [[nodiscard]] QCoro::Task<bool> loadMoreAndWait() {
    if (body_.empty() || !loader_.canLoadMore()) co_return false;
    QCoro::Task<bool> loaded = loader_.load();
    co_return co_await std::move(loaded);
  }
  bool canLoadMore() const { return !body_.empty() && loader_.canLoadMore(); }

  void dispose() override {
    loader_.dispose();
    ReportProvider::dispose();
  }

 protected:
  // The totals row while a search loads and when its replies have none.
  virtual Row freshTotals() const { return Row{}; }
  // The totals row read from the reply's totals map.
  virtual Row totalsFrom(const Json& map) const { return Row::fromMap(map); }
  // Whether a reply's totals count only beside its row list (a reply
  // without rows then leaves the totals row as it is).
  virtual bool totalsNeedRowList() const { return false; }

 private:
  // The hooks run only once a reply lands, when `this` is whole.
  PagedListRules rulesFor(const ReportPolicy& policy) {
    PagedListRules rules;
    rules.firstPage = PagedListRules::FirstPage::Hook;
    rules.firstPageHook = [this](const ApiError* failure) {
      setHasError(true);
      if (failure && this->policy().alertRefusals) showPageFailure(*failure);
    };
    rules.laterPage = policy.laterPage == ReportPolicy::LaterPageFailure::Toast
                          ? PagedListRules::LaterPage::WarnToast
                          : PagedListRules::LaterPage::Hook;
    rules.laterPageHook = [this](const ApiError* failure) {
      if (this->policy().laterPage == ReportPolicy::LaterPageFailure::ErrorView) setHasError(true);
      if (failure && this->policy().alertRefusals) showPageFailure(*failure);
    };
    rules.pagingFromFailure = true;
    rules.ended = [this] { markSearched(); };
    return rules;
  }

  QCoro::Task<ApiReply<ApiPage<Row>>> fetchPage(int page) {
    JsonObject body = body_;
    if (policy().perPage != ReportPolicy::kNoPaging) body["page"] = page;
    body_ = body;
    QCoro::Task<ApiResult> sent = call_(api(), Json(std::move(body)));
    const ApiResult result = co_await std::move(sent);
    const ReportReplyRead read = readReportReply(result, policy().totals);
    // Taken by applyPage, which runs right after this returns, and only
    // for a reply that was not superseded.
    pendingTotals_ = read.hasRowList || !totalsNeedRowList() ? read.totals : Json(nullptr);
    co_return reportPageOf<Row>(result, read);
  }

  void applyPage(QList<Row> rows, bool replace) {
    if (replace) {
      ++rowsGeneration_;
      rows_ = std::move(rows);
    } else {
      rows_.append(std::move(rows));
    }
    if (pendingTotals_.is_object()) totals_ = totalsFrom(pendingTotals_);
    pendingTotals_ = nullptr;
  }

  ReportCall call_;
  JsonObject body_;
  QList<Row> rows_;
  Row totals_;
  Json pendingTotals_;
  quint64 rowsGeneration_{0};
  PagedListLoader<Row> loader_;
};

}  // namespace zunaro
