#pragma once

#include <QList>

#include "pages/reports/report_page.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class OnlineMenuChartArea;
class OnlineMenuNotice;
class OnlineMenuStatCard;
class OnlineMenuViewsBreakdown;
class ReportAspectGrid;
class ReportOnlineMenuInsightsScreenProvider;
class SwitchApp;

// Online-menu insights (route "/reports/onlineMenuInsights"): the period
// and the include-canceled switch, then four figures (views, orders, total
// sold, conversion), the views by origin, the notices of views without
// orders or no orders at all, and the orders by type as bars. Opens on the
// current month, loading.
class ReportOnlineMenuInsightsScreen : public ReportPageOf<ReportOnlineMenuInsightsScreenProvider> {
  Q_OBJECT

 public:
  // Four stat columns from this content width on, else two.
  static constexpr int kFourColumnsFrom = 700;

  explicit ReportOnlineMenuInsightsScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportOnlineMenuInsightsScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                                 QWidget* parent = nullptr);

  SwitchApp* includeCanceledSwitch() const { return includeCanceled_; }
  ReportAspectGrid* statGrid() const { return stats_; }
  QList<OnlineMenuStatCard*> statCards() const;
  // Null while not shown.
  OnlineMenuViewsBreakdown* breakdown() const;
  OnlineMenuNotice* viewsWithoutOrdersNotice() const;
  QLabel* noOrdersText() const { return noOrders_; }
  OnlineMenuChartArea* ordersByType() const { return chart_; }

 protected:
  bool hasContent() const override;
  void refreshContent() override;

 private:
  SwitchApp* includeCanceled_{};
  ReportAspectGrid* stats_{};
  QVBoxLayout* breakdownSlot_{};
  OnlineMenuViewsBreakdown* breakdown_{};
  OnlineMenuNotice* notice_{};
  QLabel* noOrders_{};
  OnlineMenuChartArea* chart_{};
  ShownGeneration shownResult_;
};

}  // namespace zunaro
