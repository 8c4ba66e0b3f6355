/*
 * Wires a period and a search text to the provider and shows the rows it loads as painted cards.
 * Typing only stores the text in the provider; the button starts the search. New rows come back
 * through refreshContent(), which passes their count and generation to the grid, and a clicked
 * card goes to the provider to be opened.
 */
#include "pages/reports/orders/report_orders_delete_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/orders/report_orders_parts.h"
#include "pages/reports/report_painted_grid.h"
#include "provider/reports/report_orders_deleted_screen_provider.h"
#include "service/api/api.h"
#include "singleton/filter_preferences.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/reports/report_card_list_orders.h"

namespace zunaro {

namespace {

// The object name matters here: the screen's constructor finds the button again by it.
KitIconButton* deletedInfoButton(std::function<void()> onPressed) {
  KitIconButton::Options options;
  options.onPressed = std::move(onPressed);
  options.icon = KitPainting::icon(QStringLiteral("info"));
  options.size = 26;
  options.color = kit::kSurface;
  auto* button = new KitIconButton(options);
  button->setObjectName(QStringLiteral("deletedOrdersInfo"));
  return button;
}

}  // namespace

ReportOrdersDeleteScreen::ReportOrdersDeleteScreen(AppScope& scope, QWidget* parent)
    : ReportOrdersDeleteScreen(scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
                               filter_preferences::loadOrderFilter(scope.get<PreferencesStore>(),
                                                                   scope.find<ErrorLogger>()),
                               {}, parent) {}

// The information button is created while the base is being built, before feedback_ is set. Its
// callback captures just the screen and reads feedback_ when pressed, so that order does no harm.
ReportOrdersDeleteScreen::ReportOrdersDeleteScreen(Api& api, Feedback* feedback,
                                                   ToolbarDeps toolbar, OrderFilter orderFilter,
                                                   Clock clock, QWidget* parent)
    : ReportPageOf(Translations::tr("pedidos_excluidos"), toolbar,
                   new ReportOrdersDeletedScreenProvider(api, feedback, std::move(orderFilter)),
                   parent, {.actions = {deletedInfoButton([this] { showExpiryNotice(); })}}),
      feedback_(feedback),
      clock_(std::move(clock)) {
  setObjectName(QStringLiteral("reportOrdersDeleteScreen"));
  // The button went into the base as a toolbar action without its pointer being kept, so it is
  // looked up by name.
  info_ = ReportPage::toolbar()->findChild<KitIconButton*>(QStringLiteral("deletedOrdersInfo"));

  addPeriodFilter(periodOf(provider_), feedback);

  // The search text with the search button beside it.
  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  column->addWidget(reportFieldLabel(Translations::tr("descricao_do_pedido"), filterCard()));
  search_ = reportSearchTextField(filterCard(), 500,
                                  [this](const QString& text) { provider_->setSearchText(text); });
  column->addWidget(search_);
  row->addLayout(column, 1);
  // addSearchButton() puts the button into the filter layout. It is taken out and placed in the
  // row instead; removeWidget() neither deletes nor hides it. The bottom alignment lines it up
  // with the field, not with the label above.
  ButtonApp* button = addSearchButton([this] { provider_->search(); });
  filterLayout()->removeWidget(button);
  row->addWidget(button, 0, Qt::AlignBottom);
  filterLayout()->addLayout(row);
  replaceSkeleton(reportOrdersSkeleton());

  grid_ = reportOrdersGrid(
      provider_, cardLayouts_, clock_, [this](const Order& order) { provider_->openOrder(order); },
      content());
  contentLayout()->addWidget(grid_);

  // Bound last, since refreshContent() uses grid_ without a null check.
  bindPagedReport(provider_);
}

// Without a Feedback the press does nothing.
void ReportOrdersDeleteScreen::showExpiryNotice() {
  if (feedback_)
    fireAndForget(feedback_->alert(Translations::tr("aviso_expiracao_pedidos_excluidos")));
}

void ReportOrdersDeleteScreen::refreshContent() {
  grid_->showCards(int(provider_->rows().size()), provider_->rowsGeneration());
}

}  // namespace zunaro
