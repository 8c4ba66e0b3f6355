/*
 * Shows a bar chart and its legend as two cards, side by side or stacked by the screen's width.
 * The constructor makes an empty chart and legend box; refreshContent() fills both from the
 * derived screen's methods, and returns early when the rows' generation is not new.
 */
#include "pages/reports/charts/bar_chart_report_screen.h"

#include <QVBoxLayout>

#include "pages/reports/charts/report_chart_parts.h"
#include "translations/translations.h"
#include "widgets/charts/legend_row.h"

namespace zunaro {

BarChartReportScreen::BarChartReportScreen(QString title, ToolbarDeps toolbar, ChartSetup setup,
                                           QWidget* parent)
    : ReportPage(std::move(title), toolbar, parent), besideFrom_(setup.besideFrom) {
  chart_ = new BarChart(setup.look);
  chart_->setObjectName(QStringLiteral("reportBarChart"));
  legendBox_ = new QWidget;
  legendLayout_ = new QVBoxLayout(legendBox_);
  legendLayout_->setContentsMargins(0, 0, 0, 0);
  legendLayout_->setSpacing(4);
  QWidget* chartCard = reportSectionCard(QStringLiteral("graph"),
                                         Translations::tr(QStringLiteral("grafico")), chart_);
  QWidget* legendCard =
      reportSectionCard(QStringLiteral("legend"), Translations::tr(QStringLiteral("legenda")),
                        legendBox_, setup.legendHelpTitle, setup.legendHelpText);
  cards_ = new ReportCardPair(chartCard, legendCard, false, 20, 20, content());
  contentLayout()->addWidget(cards_);
  // With `besideFrom` 900, a width of 900 puts the cards side by side and 899 stacks them.
  followReportWidth(this, [this](int width) { cards_->setBeside(width >= besideFrom_); });
}

void BarChartReportScreen::refreshContent() {
  if (!shownResult_.isNew(rowsGeneration())) return;
  chart_->setGroups(chartGroups(), chartTop());
  // Deleting a row also takes it out of the layout; `legend_` is replaced right after, so no
  // dangling pointers stay behind.
  for (LegendRow* row : legend_) delete row;
  legend_ = makeLegendRows(legendBox_);
  for (LegendRow* row : legend_) legendLayout_->addWidget(row);
}

}  // namespace zunaro
