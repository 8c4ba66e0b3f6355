#pragma once

#include "models/report_payments_per_method.h"
#include "pages/reports/charts/bar_chart_report_screen.h"
#include "provider/reports/report_chart_palette.h"
#include "widgets/categories/category_filter_widget.h"

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class ReportSalesByHourScreenProvider;

// Sales by hour (route "/reports/salesByHour"): the period and the
// categories, then one bar per hour the server counts ("14H"), 10 pixels
// wide on a 400-pixel chart, with its legend; side by side from 1,800 pixels.
class ReportSalesByHourScreen
    : public SeriesBarChartReport<ReportSalesByHour, ReportSalesByHourScreenProvider> {
  Q_OBJECT

 public:
  static constexpr int kBesideFrom = 1800;

  explicit ReportSalesByHourScreen(AppScope& scope, QWidget* parent = nullptr);
  // `palette`: its base is the theme's outline colour while a window is up.
  ReportSalesByHourScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                          OpenCategoryPicker openCategories, ReportChartPalette palette,
                          QWidget* parent = nullptr);

  CategoryFilterWidget* categories() const { return categories_; }

  // The theme's outline colour while the feedback has a window, else none.
  static ReportChartPalette themePalette(Feedback* feedback);

 protected:
  std::vector<BarChartGroup> chartGroups() const override;
  QList<LegendRow*> makeLegendRows(QWidget* parent) const override;

 private:
  CategoryFilterWidget* categories_{};
};

}  // namespace zunaro
