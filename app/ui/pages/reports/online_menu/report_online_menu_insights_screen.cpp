/*
 * Builds the page's fixed widgets once, then refills them from the provider's report. The filter
 * controls write straight into the provider, and the search button asks it for a report. When a
 * new result generation arrives, refreshContent() replaces the stat cards, drops and rebuilds the
 * optional breakdown and notice, and updates the label and chart in place.
 */
#include "pages/reports/online_menu/report_online_menu_insights_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/online_menu/online_menu_report_parts.h"
#include "provider/reports/report_online_menu_insights_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/charts/axis_format.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/switch_app.h"
#include "widgets/reports/report_aspect_grid.h"

namespace zunaro {

namespace {

// The digits are alpha, red, green and blue in that order, so the leading FF makes these colours
// opaque.
const QColor kInsightsBlue = QColor::fromRgba(0xFF2196F3);
const QColor kInsightsOrange = QColor::fromRgba(0xFFFF9800);
const QColor kInsightsGreen = QColor::fromRgba(0xFF33AF03);
const QColor kInsightsPurple = QColor::fromRgba(0xFF9C27B0);

}  // namespace

ReportOnlineMenuInsightsScreen::ReportOnlineMenuInsightsScreen(AppScope& scope, QWidget* parent)
    : ReportOnlineMenuInsightsScreen(scope.get<Api>(), scope.find<Feedback>(),
                                     toolbarDepsFrom(scope), parent) {}

ReportOnlineMenuInsightsScreen::ReportOnlineMenuInsightsScreen(Api& api, Feedback* feedback,
                                                               ToolbarDeps toolbar, QWidget* parent)
    : ReportPageOf(Translations::tr("insights_cardapio_digital"), toolbar,
                   new ReportOnlineMenuInsightsScreenProvider(api, feedback), parent) {
  setObjectName(QStringLiteral("reportOnlineMenuInsightsScreen"));
  addPeriodFilter({[this](const QString& start) { provider_->setStartDate(start); },
                   [this](const QString& end) { provider_->setEndDate(end); }},
                  feedback);
  // After handing the new value over, the callback shows what the provider now holds, so the
  // switch and the filter agree even if the provider keeps another value.
  includeCanceled_ = new SwitchApp({.label = Translations::tr("incluir_pedidos_cancelados"),
                                    .value = provider_->includeCanceled(),
                                    .onChanged =
                                        [this](bool value) {
                                          provider_->setIncludeCanceled(value);
                                          includeCanceled_->setValue(provider_->includeCanceled());
                                        }},
                                   filterCard());
  includeCanceled_->setObjectName(QStringLiteral("insightsIncludeCanceled"));
  filterLayout()->addWidget(includeCanceled_);
  addSearchButton([this] { provider_->getReport(); });

  ErrorPageOptions nothing;
  nothing.message = Translations::tr("nada_a_ser_exibido");
  nothing.image = KitPainting::icon(QStringLiteral("query_stats"));
  setEmptyView(nothing);

  contentLayout()->setSpacing(16);
  // The column count follows the width passed in: 700 gives four columns, 699 gives two.
  stats_ = new ReportAspectGrid([](int width) { return width >= kFourColumnsFrom ? 4 : 2; }, 1.8,
                                12, content());
  stats_->setObjectName(QStringLiteral("insightsStats"));
  contentLayout()->addWidget(stats_);
  // The breakdown and the notice come and go with the data, so they get a layout of their own
  // between the stat cards and the no-orders text. Added to contentLayout() later, they would land
  // below the chart.
  breakdownSlot_ = new QVBoxLayout;
  breakdownSlot_->setContentsMargins(0, 0, 0, 0);
  breakdownSlot_->setSpacing(16);
  contentLayout()->addLayout(breakdownSlot_);
  noOrders_ = new QLabel(Translations::tr("sem_pedidos_no_periodo"), content());
  noOrders_->setObjectName(QStringLiteral("insightsNoOrders"));
  noOrders_->setTextFormat(Qt::PlainText);
  noOrders_->setAlignment(Qt::AlignCenter);
  noOrders_->setFont(kit::font(15));
  noOrders_->hide();
  contentLayout()->addWidget(noOrders_);
  chart_ = new OnlineMenuChartArea(onlineMenuBarLook(320, 30, 6, 0.25, 13),
                                   Translations::tr("sem_pedidos_no_periodo"));
  chart_->setObjectName(QStringLiteral("insightsOrdersByType"));
  contentLayout()->addWidget(
      reportSectionCard(QStringLiteral("graph"), Translations::tr("pedidos_por_tipo"), chart_));

  // Bound last: refreshContent() uses the grid, the slot, the label and the chart without null
  // checks, so they must exist before a report reaches it.
  bindReport(provider_);
}

QList<OnlineMenuStatCard*> ReportOnlineMenuInsightsScreen::statCards() const {
  QList<OnlineMenuStatCard*> cards;
  // The unchecked cast holds because refreshContent() fills this grid with OnlineMenuStatCard
  // objects alone; another widget type in it would make the cast undefined behaviour.
  for (QWidget* card : stats_->cards()) cards << static_cast<OnlineMenuStatCard*>(card);
  return cards;
}

OnlineMenuViewsBreakdown* ReportOnlineMenuInsightsScreen::breakdown() const {
  return breakdown_;
}

OnlineMenuNotice* ReportOnlineMenuInsightsScreen::viewsWithoutOrdersNotice() const {
  return notice_;
}

bool ReportOnlineMenuInsightsScreen::hasContent() const {
  return provider_->hasSearched() && provider_->report().has_value();
}

void ReportOnlineMenuInsightsScreen::refreshContent() {
  // A generation already shown is not drawn again, which spares recreating the cards. The report
  // is tested first, so isNew() is not asked while there is nothing to draw.
  if (!provider_->report() || !shownResult_.isNew(provider_->reportGeneration())) return;
  const OnlineMenuInsights& report = *provider_->report();

  stats_->setCards({
      new OnlineMenuStatCard(Translations::tr("visualizacoes"),
                             charts::formatInt(report.totalViews),
                             KitPainting::icon(QStringLiteral("eye")), kInsightsBlue),
      new OnlineMenuStatCard(Translations::tr("pedidos"), charts::formatInt(report.totalOrders),
                             KitPainting::icon(QStringLiteral("receipt")), kInsightsOrange),
      new OnlineMenuStatCard(Translations::tr("total_vendido"),
                             CurrencyInputMask::formatDouble(report.totalSalesValue),
                             KitPainting::icon(QStringLiteral("payments")), kInsightsGreen),
      new OnlineMenuStatCard(Translations::tr("conversao"),
                             charts::formatConversion(report.conversion()),
                             KitPainting::icon(QStringLiteral("trending_up")), kInsightsPurple),
  });

  // Deleting a widget also takes it out of its layout and parent, and deleting null on the first
  // pass does nothing. The pointers are nulled because the blocks below may create no replacement,
  // and the getters would then return dangling ones.
  delete breakdown_;
  breakdown_ = nullptr;
  delete notice_;
  notice_ = nullptr;
  // The guard keeps the total handed to the breakdown above zero.
  if (report.totalViews > 0) {
    breakdown_ = new OnlineMenuViewsBreakdown(
        {{Translations::tr("cardapio"), report.viewsMenu, onlineMenuTypeColour("menu")},
         {Translations::tr("kds_tipo_delivery"), report.viewsDelivery,
          onlineMenuTypeColour("delivery")},
         {Translations::tr("kds_tipo_mesa"), report.viewsTable, onlineMenuTypeColour("table")}},
        report.totalViews, content());
    breakdown_->setObjectName(QStringLiteral("insightsBreakdown"));
    breakdownSlot_->addWidget(breakdown_);
  }
  if (report.viewsWithoutOrders()) {
    notice_ = new OnlineMenuNotice(Translations::tr("visitas_sem_pedidos"), content());
    notice_->setObjectName(QStringLiteral("insightsViewsWithoutOrders"));
    breakdownSlot_->addWidget(notice_);
  }
  // A period without orders gets one message, not two: the label stays hidden when the notice
  // above already covers it.
  noOrders_->setVisible(report.totalOrders == 0 && !report.viewsWithoutOrders());

  struct TypeEntry {
    const char* label;
    qint64 count;
    QColor color;
  };
  // Delivery and withdrawal stay in the chart even at zero, while local joins only above zero:
  // counts of 5, 0 and 0 give two groups, 5, 0 and 2 give three.
  std::vector<TypeEntry> entries{
      {"kds_tipo_delivery", report.delivery, onlineMenuTypeColour("delivery")},
      {"kds_tipo_retirada", report.withdrawal, onlineMenuTypeColour("withdrawal")}};
  if (report.local > 0) {
    entries.push_back({"kds_tipo_local", report.local, onlineMenuTypeColour("local")});
  }
  double largest = 0;
  std::vector<BarChartGroup> groups;
  for (const TypeEntry& entry : entries) {
    // The bar's value is held at zero or more, but the group's text keeps the raw count.
    const auto count = static_cast<double>(std::max<qint64>(entry.count, 0));
    largest = std::max(largest, count);
    groups.push_back(
        {{{count, entry.color}}, Translations::tr(entry.label), QString::number(entry.count)});
  }
  // The interval derives from the axis top, which derives from the tallest bar. The last flag is
  // true when no count exceeds zero: 5 and 0 pass false, 0 and 0 pass true.
  const double top = charts::countAxisTop(largest);
  chart_->setBars(std::move(groups), top, charts::niceAxisInterval(top), !(largest > 0));
}

}  // namespace zunaro
