#pragma once

#include "models/report_payments_per_method.h"
#include "pages/reports/charts/bar_chart_report_screen.h"
#include "provider/reports/report_chart_palette.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/users/modal_employee_select.h"

class QHBoxLayout;

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class EmployeeFilterWidget;
class ReportSalesByWeekScreenProvider;

// Sales by weekday (route "/reports/salesByDayOfWeek"): the period, the
// categories and the employees, then one bar per day the server counts, 16
// pixels wide on a 450-pixel chart, whose tooltip gives the items and the
// money, with its legend; side by side from 1,100 pixels.
class ReportSalesByWeekScreen
    : public SeriesBarChartReport<SalesByDayOfWeek, ReportSalesByWeekScreenProvider> {
  Q_OBJECT

 public:
  static constexpr int kBesideFrom = 1100;

  explicit ReportSalesByWeekScreen(AppScope& scope, QWidget* parent = nullptr);
  // `palette`: only its drawing is used (the colours centre on 0xFF01D595).
  ReportSalesByWeekScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                          OpenCategoryPicker openCategories, ReportChartPalette palette = {},
                          EmployeePickerDeps employees = {}, QWidget* parent = nullptr);

  CategoryFilterWidget* categories() const { return categories_; }
  EmployeeFilterWidget* employees() const { return employees_; }

 protected:
  std::vector<BarChartGroup> chartGroups() const override;
  QList<LegendRow*> makeLegendRows(QWidget* parent) const override;

 private:
  CategoryFilterWidget* categories_{};
  QHBoxLayout* filterRow_{};
  EmployeeFilterWidget* employees_{};
};

}  // namespace zunaro
