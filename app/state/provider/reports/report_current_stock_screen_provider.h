#pragma once

#include <QList>
#include <QString>

#include "models/category.h"
#include "models/report_current_stock.h"
#include "provider/paged_list_loader.h"
#include "provider/reports/report_export.h"
#include "provider/reports/report_row_pages.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// Current stock: every catalogue product with its stock, unit sale and cost
// values and the stock's sale and cost totals, 45 to a page, with the
// totals the server adds up (`data`.`extras` of page 1, else zeros). The
// search text reaches the filter only on a search; the categories and the
// switch at once. The next pages and the export use the last search's
// filter, so the export is what the screen shows.
class ReportCurrentStockScreenProvider : public ReportRowsHolder<ReportCurrentStock> {
  Q_OBJECT

 public:
  static constexpr int kPerPage = 45;

  ReportCurrentStockScreenProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  const ReportCurrentStockFilter& filter() const { return filter_; }
  const ReportCurrentStock& totals() const { return totals_; }
  // A reply (of any kind) has come since the screen opened.
  bool requested() const { return requested_; }

  // The search field's text; it reaches the filter at the next search.
  const QString& searchText() const { return searchText_; }
  void setSearchText(const QString& text) { searchText_ = text; }
  void setIncludeNotConsidered(bool value);
  void setCategories(const QList<Category>& categories);

  // The body of a page: the filter's map, `page` and `per_page`; for the
  // export the filter's map and `export` true.
  JsonObject _buildPayload(bool forExport = false) const;

  // "buscar" and the retry.
  void filterReport();
  [[nodiscard]] QCoro::Task<bool> filterReportAndWait();

  // "exportar" (no confirmation): the last search's filter, whole.
  void downloadReport();
  [[nodiscard]] QCoro::Task<void> downloadReportAndWait();
  bool showsExport() const { return !rows().isEmpty(); }

  // 12 → "12"; otherwise three decimals without trailing zeros or point
  // (2.5 → "2.5", 0.0004 → "0").
  static QString formatAmount(double value);

 private:
  JsonObject prepareSearch();
  static ReportRowPages<ReportCurrentStock>::Reading readingOf(
      ReportCurrentStockScreenProvider* self);
  static PagedListRules rulesOf(ReportCurrentStockScreenProvider* self);
  void showFailure(const ApiError& failure);

  ReportCurrentStockFilter filter_;
  // The filter of the last search, as sent.
  ReportCurrentStockFilter searched_;
  QString searchText_;
  ReportCurrentStock totals_;
  Json pendingTotals_;
  bool requested_{false};
  ReportExport export_;
};

}  // namespace zunaro
