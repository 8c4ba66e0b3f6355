/*
 * Keeps what the user is editing apart from what was last searched. prepareSearch() freezes
 * filter_ and the typed text into searched_, from which both the page body and the export body are
 * built. Replies come back through the callbacks of readingOf(), which park the totals and then
 * commit or drop them, while rulesOf() handles failures and the first-reply flag.
 */
#include "provider/reports/report_current_stock_screen_provider.h"

#include <cmath>

#include "feedback/feedback.h"
#include "provider/reports/report_provider.h"
#include "provider/reports/report_reply_reader.h"
#include "service/api/report_service.h"
#include "utils/fire_and_forget.h"
#include "utils/number_text.h"

namespace zunaro {

// readingOf() and rulesOf() receive `this` before this class's members are constructed, so they
// may only store the pointer. Their lambdas read the members later, when they are called.
ReportCurrentStockScreenProvider::ReportCurrentStockScreenProvider(Api& api, Feedback* feedback,
                                                                   QObject* parent)
    : ReportRowsHolder(api, feedback, readingOf(this), rulesOf(this), feedback, parent),
      export_(*this, api, feedback, QStringLiteral("estoqueAtual_"),
              &ReportService::currentStockDownload) {}

ReportRowPages<ReportCurrentStock>::Reading ReportCurrentStockScreenProvider::readingOf(
    ReportCurrentStockScreenProvider* self) {
  return {.call = &ReportService::currentStock,
          .totals = ReportPolicy::TotalsSource::DataExtras,
          .replied =
              [self](const ReportReplyRead& read) {
                // The totals are only parked here; the ones on screen stay until `applied` says
                // that the result was taken. A failed read parks nothing.
                if (read.ok) self->pendingTotals_ = read.totals;
              },
          .applied =
              [self](bool replaced) {
                // Without a replacement the current totals stand. With one, anything but a JSON
                // object resets them to a default row, so figures of an earlier search cannot
                // linger.
                if (replaced) {
                  self->totals_ = self->pendingTotals_.is_object()
                                      ? ReportCurrentStock::fromMap(self->pendingTotals_)
                                      : ReportCurrentStock{};
                }
                // Dropped in both cases, so that a later call cannot commit totals parked for an
                // earlier reply.
                self->pendingTotals_ = nullptr;
              }};
}

PagedListRules ReportCurrentStockScreenProvider::rulesOf(ReportCurrentStockScreenProvider* self) {
  PagedListRules rules;
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.firstPageHook = [self](const ApiError* failure) {
    // The error view is set even when no ApiError is given; only the message needs one.
    self->setHasError(true);
    if (failure) self->showFailure(*failure);
  };
  rules.laterPage = PagedListRules::LaterPage::Hook;
  rules.laterPageHook = [self](const ApiError* failure) {
    if (failure) self->showFailure(*failure);
  };
  rules.ended = [self] {
    // Listeners are told once, at the first end; later ends change nothing here.
    if (!self->requested_) {
      self->requested_ = true;
      self->notifyListeners();
    }
  };
  return rules;
}

void ReportCurrentStockScreenProvider::showFailure(const ApiError& failure) {
  if (!isDisposed()) alertReportFailure(feedback(), failure);
}

void ReportCurrentStockScreenProvider::setIncludeNotConsidered(bool value) {
  filter_.includeNotConsidered = value;
  notifyListeners();
}

// Stores the choice without notifying, unlike setIncludeNotConsidered().
void ReportCurrentStockScreenProvider::setCategories(const QList<Category>& categories) {
  filter_.categories.assign(categories.begin(), categories.end());
}

// Reads searched_, not filter_: edits made since the last search do not show in the body, and
// before any search it describes a default filter.
JsonObject ReportCurrentStockScreenProvider::_buildPayload(bool forExport) const {
  JsonObject body = searched_.toMap();
  if (forExport) {
    body["export"] = true;
  } else {
    body["page"] = 1;
    body["per_page"] = kPerPage;
  }
  return body;
}

JsonObject ReportCurrentStockScreenProvider::prepareSearch() {
  // The order matters: the text enters filter_, filter_ is copied to searched_, and only then is
  // the body built from that copy. Swapping the first two steps would send the previous text.
  filter_.search = searchText_;
  searched_ = filter_;
  return _buildPayload();
}

void ReportCurrentStockScreenProvider::filterReport() {
  if (isDisposed()) return;
  pages().reload(prepareSearch());
}

QCoro::Task<bool> ReportCurrentStockScreenProvider::filterReportAndWait() {
  if (isDisposed()) co_return false;
  QCoro::Task<bool> loaded = pages().reloadAndWait(prepareSearch());
  co_return co_await std::move(loaded);
}

void ReportCurrentStockScreenProvider::downloadReport() {
  fireAndForget(downloadReportAndWait());
}

QCoro::Task<void> ReportCurrentStockScreenProvider::downloadReportAndWait() {
  if (isDisposed() || isLoading()) co_return;
  // Holds the filter alone; ReportExport::downloadReport() adds `export` itself.
  JsonObject body = searched_.toMap();
  QCoro::Task<void> done = export_.downloadReport(Json(std::move(body)));
  co_await std::move(done);
}

QString ReportCurrentStockScreenProvider::formatAmount(double value) {
  return NumberText::decimal(value, 3);
}

}  // namespace zunaro
