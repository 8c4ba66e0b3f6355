/*
 * Sets up a sales-per-hour bar chart: the filters write to the provider, the search button calls
 * its getReport, and bindReport ties the page to it. The two overrides then turn the rows into
 * bars and legend entries. Colours start from a palette whose base is looked up through the
 * feedback.
 */
#include "pages/reports/sales_by_hour/report_sales_by_hour_screen.h"

#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/reports/report_sales_by_hour_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/reports/chart_legend_rows.h"

namespace zunaro {

ReportSalesByHourScreen::ReportSalesByHourScreen(AppScope& scope, QWidget* parent)
    : ReportSalesByHourScreen(scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
                              categoryPickerOpener(scope), themePalette(scope.find<Feedback>()),
                              parent) {}

// The base constructor receives the provider, so provider_ is already usable in this body.
ReportSalesByHourScreen::ReportSalesByHourScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                                                 OpenCategoryPicker openCategories,
                                                 ReportChartPalette palette, QWidget* parent)
    : SeriesBarChartReport(Translations::tr(QStringLiteral("vendas_por_hora")), toolbar,
                           {.look = {.height = 400, .barWidth = 10}, .besideFrom = kBesideFrom},
                           new ReportSalesByHourScreenProvider(api, feedback, std::move(palette)),
                           parent) {
  setObjectName(QStringLiteral("reportSalesByHourScreen"));
  addPeriodFilter(periodOf(provider_), feedback);

  categories_ = makeCategoryFilter(provider_, std::move(openCategories), feedback);
  filterLayout()->addWidget(categories_);
  addSearchButton([this] { provider_->getReport(); });
  bindReport(provider_);
}

ReportChartPalette ReportSalesByHourScreen::themePalette(Feedback* feedback) {
  ReportChartPalette palette;
  // A closure rather than a fixed colour: each call reads the theme current at that moment. It
  // keeps the raw feedback pointer, which must stay valid as long as the palette is used.
  palette.base = [feedback]() -> std::optional<QColor> {
    if (feedback == nullptr || !feedback->hasContext()) return std::nullopt;
    return KitTheme::current().outline;
  };
  return palette;
}

std::vector<BarChartGroup> ReportSalesByHourScreen::chartGroups() const {
  std::vector<BarChartGroup> groups;
  groups.reserve(rows().size());
  for (const ReportSalesByHour& row : rows()) {
    // The bar takes the count as a double, the text keeps the integer: hour "14" with 37 sales
    // gives height 37.0, label "14H" and text "37".
    const auto count = static_cast<double>(row.totalSales);
    groups.push_back(
        {{{count, row.color}}, row.hour + QStringLiteral("H"), QString::number(row.totalSales)});
  }
  return groups;
}

QList<LegendRow*> ReportSalesByHourScreen::makeLegendRows(QWidget* parent) const {
  return legendRowsOf<CardSalesByHourListSubtitle>(parent);
}

}  // namespace zunaro
