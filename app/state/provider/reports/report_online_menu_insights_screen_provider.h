#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/online_menu_insights.h"
#include "provider/reports/report_provider.h"

namespace zunaro {

// The online-menu insights of a period shorter than 63 calendar days: views
// by origin, orders, sales, conversion and orders by type. Loads the current
// month as it is created. The period lives in filters() (start and end as
// local "dd/MM/yyyy HH:mm:ss"); the body is `start_date` and `end_date` in
// UTC and `include_canceled`, nothing else of the filter.
class ReportOnlineMenuInsightsScreenProvider : public RecordReportProvider<OnlineMenuInsights> {
  Q_OBJECT

 public:
  ReportOnlineMenuInsightsScreenProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  static ReportPolicy policyOf();

  void setStartDate(const QString& text) { filters().startDate = text; }
  void setEndDate(const QString& text) { filters().endDate = text; }
  const QString& startDate() const { return filters().startDate; }
  const QString& endDate() const { return filters().endDate; }
  bool includeCanceled() const { return includeCanceled_; }
  // Notifies; loads nothing until the next search.
  void setIncludeCanceled(bool value);

  JsonObject searchBody() const override;

  // The search and retry buttons: a refused period shows its toast, sends
  // nothing and marks the search as made; the report and error stay.
  [[nodiscard]] QCoro::Task<bool> getReportAndWait() override;

 private:
  bool includeCanceled_{false};
};

}  // namespace zunaro
