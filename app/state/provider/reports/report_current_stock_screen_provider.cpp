#include "provider/reports/report_current_stock_screen_provider.h"

#include <cmath>

#include "feedback/feedback.h"
#include "provider/reports/report_provider.h"
#include "provider/reports/report_reply_reader.h"
#include "service/api/report_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ReportCurrentStockScreenProvider::ReportCurrentStockScreenProvider(Api& api, Feedback* feedback,
                                                                   QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      export_(*this, api, feedback, QStringLiteral("estoqueAtual_"),
              &ReportService::currentStockDownload),
      loader_(
          *this, feedback, [this](int page) { return fetchPage(page); },
          [this](QList<ReportCurrentStock> rows, bool replace) {
            applyPage(std::move(rows), replace);
          },
          rules()) {}

PagedListRules ReportCurrentStockScreenProvider::rules() {
  PagedListRules rules;
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.firstPageHook = [this](const ApiError* failure) {
    setHasError(true);
    if (failure) showFailure(*failure);
  };
  rules.laterPage = PagedListRules::LaterPage::Hook;
  rules.laterPageHook = [this](const ApiError* failure) {
    if (failure) showFailure(*failure);
  };
  rules.ended = [this] {
    if (!requested_) {
      requested_ = true;
      notifyListeners();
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

void ReportCurrentStockScreenProvider::setCategories(const QList<Category>& categories) {
  filter_.categories.assign(categories.begin(), categories.end());
}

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

void ReportCurrentStockScreenProvider::prepareSearch() {
  filter_.search = searchText_;
  searched_ = filter_;
  body_ = _buildPayload();
}

void ReportCurrentStockScreenProvider::filterReport() {
  if (isDisposed()) return;
  prepareSearch();
  loader_.reload();
}

QCoro::Task<bool> ReportCurrentStockScreenProvider::filterReportAndWait() {
  if (isDisposed()) co_return false;
  prepareSearch();
  loader_.reset();
  QCoro::Task<bool> loaded = loader_.load();
  co_return co_await std::move(loaded);
}

void ReportCurrentStockScreenProvider::loadMore() {
  if (!body_.empty()) loader_.loadMore();
}

QCoro::Task<bool> ReportCurrentStockScreenProvider::loadMoreAndWait() {
  if (!canLoadMore()) co_return false;
  QCoro::Task<bool> loaded = loader_.load();
  co_return co_await std::move(loaded);
}

QCoro::Task<ApiReply<ApiPage<ReportCurrentStock>>> ReportCurrentStockScreenProvider::fetchPage(
    int page) {
  JsonObject body = body_;
  body["page"] = page;
  body_ = body;
  QCoro::Task<ApiResult> sent = ReportService::currentStock(api_, Json(std::move(body)));
  const ApiResult result = co_await std::move(sent);
  const ReportReplyRead read = readReportReply(result, ReportPolicy::TotalsSource::DataExtras);
  if (read.ok) pendingTotals_ = read.totals;
  co_return reportPageOf<ReportCurrentStock>(result, read);
}

void ReportCurrentStockScreenProvider::applyPage(QList<ReportCurrentStock> rows, bool replace) {
  if (replace) {
    ++rowsGeneration_;
    rows_ = std::move(rows);
    totals_ = pendingTotals_.is_object() ? ReportCurrentStock::fromMap(pendingTotals_)
                                         : ReportCurrentStock{};
  } else {
    rows_.append(std::move(rows));
  }
  pendingTotals_ = nullptr;
}

void ReportCurrentStockScreenProvider::downloadReport() {
  fireAndForget(downloadReportAndWait());
}

QCoro::Task<void> ReportCurrentStockScreenProvider::downloadReportAndWait() {
  if (isDisposed() || isLoading()) co_return;
  JsonObject body = searched_.toMap();
  QCoro::Task<void> done = export_.downloadReport(Json(std::move(body)));
  co_await std::move(done);
}

QString ReportCurrentStockScreenProvider::formatAmount(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    return QString::number(qint64(value));
  }
  QString text = QString::number(value, 'f', 3);
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  return text;
}

void ReportCurrentStockScreenProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

}  // namespace zunaro
