/*
 * Sets up a sales-per-weekday bar chart whose search can be narrowed by period, categories and
 * employees. Each filter is built around the same provider, the search button calls its getReport,
 * and bindReport ties the page to it once the filters are in place. chartGroups and makeLegendRows
 * then read the resulting rows, so bars and legend come from the same data.
 */
#include "pages/reports/sales_by_week/report_sales_by_week_screen.h"

#include <QHBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/reports/report_sales_by_week_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/reports/chart_legend_rows.h"
#include "widgets/users/employee_filter_widget.h"
#include "provider/employee_filter_widget_provider.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "widgets/kit/kit_text.h"
#include <QVBoxLayout>

namespace zunaro {

// The empty braces pass a default palette, so unlike a themed chart no base colour is supplied
// here.
ReportSalesByWeekScreen::ReportSalesByWeekScreen(AppScope& scope, QWidget* parent)
    : ReportSalesByWeekScreen(scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
                              categoryPickerOpener(scope), {}, employeePickerDepsFrom(scope),
                              parent) {}

// The palette and both pickers are moved on, so the parameters must not be read again after the
// call that takes them.
ReportSalesByWeekScreen::ReportSalesByWeekScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                                                 OpenCategoryPicker openCategories,
                                                 ReportChartPalette palette,
                                                 EmployeePickerDeps employees, QWidget* parent)
    : SeriesBarChartReport(
          Translations::tr(QStringLiteral("vendas_por_dia_da_semana")), toolbar,
          {.look = {.height = 450, .barWidth = 16},
           .besideFrom = kBesideFrom,
           .legendHelpTitle = Translations::tr(QStringLiteral("sobre_os_valores")),
           .legendHelpText = Translations::tr(QStringLiteral("sobre_os_valores_descricao"))},
          new ReportSalesByWeekScreenProvider(api, feedback, std::move(palette)), parent) {
  setObjectName(QStringLiteral("reportSalesByWeekScreen"));
  addPeriodFilter(periodOf(provider_), feedback);

  categories_ = makeCategoryFilter(provider_, std::move(openCategories), feedback);
  // Categories and employees share a row in equal halves, 10 apart.
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addWidget(categories_, 1);
  employees_ = makeEmployeeFilter(provider_, feedback, std::move(employees));
  // Only the employee filter is wrapped with a label here; the category filter goes into the row
  // as it is. The equal stretch of 1 on both keeps the halves the same width.
  row->addLayout(labelledColumn(Translations::tr("funcionarios"), employees_), 1);
  filterRow_ = row;
  filterLayout()->addLayout(row);
  addSearchButton([this] { provider_->getReport(); });
  bindReport(provider_);
}

std::vector<BarChartGroup> ReportSalesByWeekScreen::chartGroups() const {
  std::vector<BarChartGroup> groups;
  groups.reserve(rows().size());
  for (const SalesByDayOfWeek& row : rows()) {
    const auto count = static_cast<double>(row.totalSales);
    // One bar per row, in the order of the rows. With 12 sales the bar is 12.0 high and the
    // tooltip has two lines: "12" and the translated word for items, then the formatted money
    // value.
    groups.push_back({{{count, row.color}},
                      row.dayOfWeek,
                      QString::number(row.totalSales) + QLatin1Char(' ') +
                          Translations::tr(QStringLiteral("itens")) + QLatin1Char('\n') +
                          CurrencyInputMask::formatDouble(row.totalSalesValue)});
  }
  return groups;
}

QList<LegendRow*> ReportSalesByWeekScreen::makeLegendRows(QWidget* parent) const {
  return legendRowsOf<CardSalesByDayOfWeekListSubtitle>(parent);
}

}  // namespace zunaro
