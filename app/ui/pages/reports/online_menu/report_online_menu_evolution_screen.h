#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

#include "pages/reports/report_page.h"

class QLabel;

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class KitIconButton;
class MonthData;
class OnlineMenuChartArea;
class OnlineMenuEvolution;
class OnlineMenuLegend;
class OnlineMenuTrendCard;
class ReportAspectGrid;
class ReportOnlineMenuEvolutionScreenProvider;

// Online-menu evolution (route "/reports/onlineMenuEvolution"): the last
// twelve months as the server chooses them, the orders by type and the
// views by origin as stacked bars, and six trend cards headed by the
// latest month. No filter: the refresh action (disabled while loading) and
// F5, the pull-down of this desktop, load again. The column is at most
// 1,400 wide. Without figures it shows the welcome view.
class ReportOnlineMenuEvolutionScreen
    : public ReportPageOf<ReportOnlineMenuEvolutionScreenProvider> {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 1400;
  // Trend columns: 6 from this width, 3 from kThreeColumnsFrom, else 2.
  static constexpr int kSixColumnsFrom = 1100;
  static constexpr int kThreeColumnsFrom = 700;

  // The route: creates the screen and starts the first load.
  explicit ReportOnlineMenuEvolutionScreen(AppScope& scope, QWidget* parent = nullptr);
  // `locale`: month names (the interface's locale when none).
  ReportOnlineMenuEvolutionScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                                  std::optional<QLocale> locale = std::nullopt,
                                  QWidget* parent = nullptr);

  KitIconButton* refreshButton() const { return refresh_; }
  QLabel* subtitle() const { return subtitle_; }
  OnlineMenuChartArea* ordersChart() const { return orders_; }
  OnlineMenuChartArea* viewsChart() const { return views_; }
  OnlineMenuLegend* ordersLegend() const { return ordersLegend_; }
  OnlineMenuLegend* viewsLegend() const { return viewsLegend_; }
  ReportAspectGrid* trendGrid() const { return trends_; }
  QList<OnlineMenuTrendCard*> trendCards() const;

  // "ultimos_12_meses", with " · MMM/yyyy — MMM/yyyy" of the first and last
  // months when both have a date.
  static QString periodSubtitle(const OnlineMenuEvolution& report, const QLocale& locale);
  // The month's "MMM" in the locale, or its label when it has no date.
  static QString monthLabel(const MonthData& month, const QLocale& locale);

 protected:
  bool hasContent() const override;
  void refreshContent() override;

 private:
  void followLoading();

  std::optional<QLocale> locale_;
  KitIconButton* refresh_{};
  QLabel* subtitle_{};
  OnlineMenuChartArea* orders_{};
  OnlineMenuChartArea* views_{};
  OnlineMenuLegend* ordersLegend_{};
  OnlineMenuLegend* viewsLegend_{};
  ReportAspectGrid* trends_{};
  ShownGeneration shownResult_;
};

}  // namespace zunaro
