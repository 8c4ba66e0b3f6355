/*
 * Shows how the online menu's orders and views developed over the months: a subtitle, two stacked
 * bar charts with legends and a grid of trend cards. The constructor builds these once without
 * figures and then binds the provider; refreshContent() later fills them from a loaded report.
 * Loading is started by the constructor that takes the scope, by the refresh button or by the
 * refresh shortcut. The provider's loading state also decides whether the button is enabled.
 */
#include "pages/reports/online_menu/report_online_menu_evolution_screen.h"

#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "models/online_menu_insights.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/online_menu/online_menu_report_parts.h"
#include "provider/reports/report_online_menu_evolution_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/charts/axis_format.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/reports/report_aspect_grid.h"

namespace zunaro {

namespace {

// Takes the finished button because the frame's actions are handed to the base class before this
// screen has any members to keep it in.
ReportPageOptions evolutionFrame(KitIconButton* refresh) {
  ReportPageOptions options;
  options.maxWidth = ReportOnlineMenuEvolutionScreen::kColumnWidth;
  options.filterCard = false;
  options.actions = {refresh};
  return options;
}

// The object name is needed, not just a help: the constructor finds the button again by it.
KitIconButton* evolutionRefreshButton() {
  KitIconButton::Options options;
  options.symbol = KitIcon::Refresh;
  options.tooltip = Translations::tr("atualizar");
  auto* button = new KitIconButton(options);
  button->setObjectName(QStringLiteral("evolutionRefresh"));
  return button;
}

// A chart of stacked bars `height` high over its legend, in a card.
struct EvolutionStack {
  OnlineMenuChartArea* area{};
  OnlineMenuLegend* legend{};
  QWidget* card{};
};

// Returns the chart area and the legend beside the card that holds them, so the screen can fill
// the one and expose the other without searching. The bars are 18 wide with corners of 4, the grid
// is at 20 % and the labels below have size 12.
EvolutionStack evolutionStackCard(const QString& icon, const QString& title, int height,
                                  const QString& name, QList<OnlineMenuLegend::Item> legend) {
  EvolutionStack stack;
  stack.area = new OnlineMenuChartArea(onlineMenuBarLook(height, 18, 4, 0.2, 12),
                                       Translations::tr("sem_dados_no_periodo"));
  stack.area->setObjectName(name);
  stack.legend = new OnlineMenuLegend(std::move(legend));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(stack.area);
  column->addWidget(stack.legend);
  stack.card = reportSectionCard(icon, title, body);
  return stack;
}

}  // namespace

// The report is requested only after the other constructor has finished, so the widgets and the
// binding exist before loading begins. Without a given locale, refreshContent() uses the default
// one.
ReportOnlineMenuEvolutionScreen::ReportOnlineMenuEvolutionScreen(AppScope& scope, QWidget* parent)
    : ReportOnlineMenuEvolutionScreen(scope.get<Api>(), scope.find<Feedback>(),
                                      toolbarDepsFrom(scope), std::nullopt, parent) {
  provider_->getReport();
}

ReportOnlineMenuEvolutionScreen::ReportOnlineMenuEvolutionScreen(Api& api, Feedback* feedback,
                                                                 ToolbarDeps toolbar,
                                                                 std::optional<QLocale> locale,
                                                                 QWidget* parent)
    : ReportPageOf(Translations::tr("evolucao_cardapio_digital"), toolbar,
                   new ReportOnlineMenuEvolutionScreenProvider(api, feedback), parent,
                   evolutionFrame(evolutionRefreshButton())),
      locale_(std::move(locale)) {
  setObjectName(QStringLiteral("reportOnlineMenuEvolutionScreen"));
  // The button was made inside the base class's arguments, where no member could be set yet, so it
  // is looked up here by name. It must be found before the connection below and before
  // bindReport(), as followLoading() uses it.
  refresh_ = findChild<KitIconButton*>(QStringLiteral("evolutionRefresh"));
  QObject::connect(refresh_, &QAbstractButton::clicked, this, [this] {
    // A click during a load starts no second request.
    if (!provider_->isLoading()) provider_->getReport();
  });
  auto* pull = new QShortcut(QKeySequence::Refresh, this);
  // The shortcut works while the focus is on this screen or on a widget inside it, not elsewhere
  // in the window.
  pull->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(pull, &QShortcut::activated, this, [this] { provider_->getReport(); });

  ErrorPageOptions welcome;
  welcome.message = Translations::tr("sem_dados_cardapio_digital_boas_vindas");
  welcome.image = KitPainting::icon(QStringLiteral("store"));
  setEmptyView(welcome);

  contentLayout()->setSpacing(16);
  // Starts with the plain period text; the first report with dated months replaces it with one
  // that names the months.
  subtitle_ = new QLabel(Translations::tr("ultimos_12_meses"), content());
  subtitle_->setObjectName(QStringLiteral("evolutionSubtitle"));
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setFont(kit::font(14));
  contentLayout()->addWidget(subtitle_);

  // The legend lists its entries in the order in which fillOnlineMenuStack() stacks them and takes
  // the colours from the same keys, so a change to one has to be made in the other too.
  const EvolutionStack orders = evolutionStackCard(
      QStringLiteral("graph"), Translations::tr("pedidos_por_tipo"), 360,
      QStringLiteral("evolutionOrders"),
      {{Translations::tr("kds_tipo_delivery"), onlineMenuTypeColour("delivery")},
       {Translations::tr("kds_tipo_retirada"), onlineMenuTypeColour("withdrawal")},
       {Translations::tr("kds_tipo_local"), onlineMenuTypeColour("local")}});
  orders_ = orders.area;
  ordersLegend_ = orders.legend;
  contentLayout()->addWidget(orders.card);

  // Here the order is menu, delivery, table, as in the ViewsByOrigin stack; delivery has the same
  // colour as in the orders chart above.
  const EvolutionStack views =
      evolutionStackCard(QStringLiteral("eye"), Translations::tr("visualizacoes_por_origem"), 320,
                         QStringLiteral("evolutionViews"),
                         {{Translations::tr("cardapio"), onlineMenuTypeColour("menu")},
                          {Translations::tr("kds_tipo_delivery"), onlineMenuTypeColour("delivery")},
                          {Translations::tr("kds_tipo_mesa"), onlineMenuTypeColour("table")}});
  views_ = views.area;
  viewsLegend_ = views.legend;
  contentLayout()->addWidget(views.card);

  // The six cards fill their rows evenly at each step: one row of 6, two of 3 or three of 2. The
  // wider limit is tested first, as such a width would pass the other test too.
  trends_ = new ReportAspectGrid(
      [](int width) {
        if (width >= kSixColumnsFrom) return 6;
        return width >= kThreeColumnsFrom ? 3 : 2;
      },
      0.85, 12, content());
  trends_->setObjectName(QStringLiteral("evolutionTrends"));
  contentLayout()->addWidget(trends_);

  // Bound last, because followLoading() and refreshContent() use the button, the subtitle, both
  // chart areas and the grid.
  bindReport(provider_, this, &ReportOnlineMenuEvolutionScreen::followLoading);
}

void ReportOnlineMenuEvolutionScreen::followLoading() {
  refresh_->setEnabled(!provider_->isLoading());
}

// The cast is unchecked and holds only because refreshContent() fills the grid with nothing but
// the result of onlineMenuTrendCards(). Another kind of widget in the grid would break it.
QList<OnlineMenuTrendCard*> ReportOnlineMenuEvolutionScreen::trendCards() const {
  QList<OnlineMenuTrendCard*> cards;
  for (QWidget* card : trends_->cards()) cards << static_cast<OnlineMenuTrendCard*>(card);
  return cards;
}

QString ReportOnlineMenuEvolutionScreen::monthLabel(const MonthData& month, const QLocale& locale) {
  return onlineMenuMonthLabel(month, locale);
}

// Adds the first and last month to the plain text, joined by a dash. It is all or nothing: with no
// months, with either end undated, or with a name the locale cannot give, the plain text stands
// alone rather than half a range.
QString ReportOnlineMenuEvolutionScreen::periodSubtitle(const OnlineMenuEvolution& report,
                                                        const QLocale& locale) {
  const QString plain = Translations::tr("ultimos_12_meses");
  if (report.months.empty()) return plain;
  const std::optional<QDateTime> first = report.months.front().monthDate();
  const std::optional<QDateTime> last = report.months.back().monthDate();
  if (!first || !last) return plain;
  const QString pattern = QStringLiteral("MMM/yyyy");
  const QString from = locale.toString(first->date(), pattern);
  const QString to = locale.toString(last->date(), pattern);
  if (from.isEmpty() || to.isEmpty()) return plain;
  return plain + QStringLiteral(" · ") + from + QStringLiteral(" — ") + to;
}

bool ReportOnlineMenuEvolutionScreen::hasContent() const {
  return provider_->hasFigures();
}

// Leaves the widgets alone unless there are figures from a report not yet shown, so repeated calls
// do not rebuild the cards. The test for figures comes first and also guards the dereference of
// report() below.
void ReportOnlineMenuEvolutionScreen::refreshContent() {
  if (!provider_->hasFigures() || !shownResult_.isNew(provider_->reportGeneration())) return;
  const OnlineMenuEvolution& report = *provider_->report();
  // Resolved anew for each report, so without a fixed locale the default of that moment applies.
  // The same locale goes to the subtitle, both charts and the cards, which keeps their month names
  // alike.
  const QLocale locale = locale_.value_or(QLocale());
  subtitle_->setText(periodSubtitle(report, locale));

  fillOnlineMenuStack(orders_, report, OnlineMenuStack::OrdersByType, locale);
  fillOnlineMenuStack(views_, report, OnlineMenuStack::ViewsByOrigin, locale);
  trends_->setCards(onlineMenuTrendCards(report, locale));
}

}  // namespace zunaro
