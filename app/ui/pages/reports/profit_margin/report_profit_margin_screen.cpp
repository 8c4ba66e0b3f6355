/*
 * Builds the profit margin report on top of ReportPage and fills it from its provider. The
 * constructor lays out the filters, then the banner and the six value cards, and binds the
 * provider last. From then on a change in the provider runs refreshControls, and ReportPage calls
 * refreshContent while the content is on show. Filter edits go to the provider, the search button
 * and the retry ask it for the report, and the cards take their values from its figures.
 */
#include "pages/reports/profit_margin/report_profit_margin_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/sales/report_sales_screen.h"
#include "provider/auth_provider.h"
#include "provider/reports/report_profit_margin_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/payments/payment_method_filter_widget.h"
#include "widgets/reports/report_choice_row.h"
#include "widgets/reports/report_stat_card.h"

namespace zunaro {

namespace {

// The orange box that says the online fees are not reconciled yet.
class ProfitPendingBanner : public QWidget {
 public:
  explicit ProfitPendingBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pendingBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto* icon = new QLabel(this);
    // The pixmap is rendered once, for the device pixel ratio the banner has while it is being
    // built.
    icon->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("warning")), 24,
                                        QColor::fromRgb(0xFB, 0x8C, 0x00), devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignTop);
    text_ = new KitText(
        Translations::tr(QStringLiteral("aguardando_conciliacao_taxas_online")),
        {.style = {.color = QColor::fromRgb(0xE6, 0x51, 0x00), .size = 14, .weight = 600}}, this);
    text_->setObjectName(QStringLiteral("pendingText"));
    row->addWidget(text_, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Alpha 25 of 255 leaves about a tenth of the orange, so what lies behind shows through; the
    // border keeps the full colour.
    QColor fill = QColor::fromRgb(0xFF, 0x98, 0x00);
    fill.setAlpha(25);
    painter.setBrush(fill);
    painter.setPen(QPen(QColor::fromRgb(0xFF, 0x98, 0x00), 1));
    // The 1 px pen is centred on the outline, so half a pixel is taken off each side. On a 200 px
    // wide banner the outline runs from 0.5 to 199.5 and the stroke stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }

 private:
  KitText* text_{};
};

// Made without a parent, since the top bar takes it over. The object name is what the screen's
// constructor finds it by.
KitIconButton* profitHelpButton(std::function<void()> onPressed) {
  KitIconButton::Options options;
  options.onPressed = std::move(onPressed);
  options.icon = KitPainting::icon(QStringLiteral("help_outline"));
  options.tooltip = Translations::tr("formula_de_calculo");
  auto* button = new KitIconButton(options);
  button->setObjectName(QStringLiteral("profitHelp"));
  return button;
}

}  // namespace

ReportProfitMarginScreen::ReportProfitMarginScreen(AppScope& scope, QWidget* parent)
    : ReportProfitMarginScreen(scope.get<Api>(), scope.find<Feedback>(), scope.authProvider(),
                               toolbarDepsFrom(scope), categoryPickerOpener(scope), parent) {}

// The help action is created before provider_ is set in the base. That works because its lambda
// reads provider_ when pressed, not when built. The new provider has no owner until bindReport
// passes it to ownHolder.
ReportProfitMarginScreen::ReportProfitMarginScreen(Api& api, Feedback* feedback, AuthProvider* auth,
                                                   ToolbarDeps toolbar,
                                                   OpenCategoryPicker openCategories,
                                                   QWidget* parent)
    : ReportPageOf(Translations::tr("margem_de_lucro"), toolbar,
                   new ReportProfitMarginScreenProvider(api, feedback, auth), parent,
                   {.actions = {profitHelpButton([this] { provider_->alertHelp(); })}}) {
  setObjectName(QStringLiteral("reportProfitMarginScreen"));
  // No pointer was kept when the button was made in the initialiser list, so it is looked up by
  // name. The this-> is needed because the parameter `toolbar` hides the method.
  help_ = this->toolbar()->findChild<KitIconButton*>(QStringLiteral("profitHelp"));

  addPeriodFilter(periodOf(provider_), feedback);

  statusRow_ = addReportStatusRow(
      filterCard(), filterLayout(),
      [this](std::optional<OrderStatusEnum> status) { provider_->setStatusEnum(status); });

  const MethodsAndCategories picks =
      addMethodsAndCategories(provider_, api, feedback, std::move(openCategories),
                              Translations::tr("descricao_filtro_forma_pagamento_margem_lucro"));
  methods_ = picks.methods;
  categories_ = picks.categories;
  // Appends to the filter card's layout, so it follows the other fields.
  addSearchButton([this] { provider_->getReport(); });

  // The figures view.
  auto* figures = new QWidget(content());
  figures->setObjectName(QStringLiteral("profitFigures"));
  auto* column = new QVBoxLayout(figures);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  banner_ = new ProfitPendingBanner(figures);
  column->addWidget(banner_);
  // Files the card in cards_ under its object name. refreshContent looks cards up by these same
  // strings and uses the result unchecked; QHash gives null for an unknown name, so a renamed card
  // must change in both places.
  auto makeCard = [this, figures](const QString& name, const QString& label, const QString& icon,
                                  const ReportStatCard::Tint& color, bool main = false) {
    auto* card = new ReportStatCard({label, icon, color, main}, figures);
    card->setObjectName(name);
    cards_.insert(name, card);
    return card;
  };
  column->addWidget(makeCard(QStringLiteral("lucro_liquido"), Translations::tr("lucro_liquido"),
                             QStringLiteral("trending_up"), QColor::fromRgb(0x2E, 0x7D, 0x32),
                             true));
  auto* summary =
      new ReportSectionCard(QStringLiteral("wallet"), QStringLiteral("Resumo Financeiro"), figures);
  summary->addRow({makeCard(QStringLiteral("lucro_bruto"), Translations::tr("lucro_bruto"),
                            QStringLiteral("payments"), KitThemeColor::primary())});
  column->addWidget(summary);
  auto* costs =
      new ReportSectionCard(QStringLiteral("percent"), QStringLiteral("Custos e Taxas"), figures);
  // The service card starts with an empty label, because its title comes from the provider and is
  // set in refreshContent.
  costs->addRow({makeCard(QStringLiteral("custos"), Translations::tr("custos"),
                          QStringLiteral("cart"), QColor::fromRgb(0xFB, 0x8C, 0x00)),
                 makeCard(QStringLiteral("service"), QString(), QStringLiteral("restaurant"),
                          QColor::fromRgb(0x51, 0x2D, 0xA8)),
                 makeCard(QStringLiteral("taxas"), Translations::tr("taxas"),
                          QStringLiteral("payments"), QColor::fromRgb(0x00, 0x89, 0x7B))},
                5);
  costs->addRow({makeCard(QStringLiteral("descontos"), Translations::tr("descontos"),
                          QStringLiteral("local_offer"), QColor::fromRgb(0xFF, 0xB3, 0x00))});
  column->addWidget(costs);
  contentLayout()->addWidget(figures);

  // Must follow the building of the cards, banner and status row: binding refreshes at once, and
  // both refresh methods use those widgets without null checks.
  bindReport(provider_, this, &ReportProfitMarginScreen::refreshControls);
  // Binding fills the cards only if the frame shows the content. This call gives them values and
  // the service title in the other states too.
  refreshContent();
}

void ReportProfitMarginScreen::refreshContent() {
  const ProfitMarginFigures& f = provider_->figures();
  auto money = [](double value) { return CurrencyInputMask::formatDouble(value); };
  // A hidden widget takes no room in the column, so the profit card moves up when nothing is
  // pending.
  banner_->setVisible(f.hasPendingOnlineFees);
  cards_.value(QStringLiteral("lucro_liquido"))->setValue(money(f.profit));
  cards_.value(QStringLiteral("lucro_bruto"))->setValue(money(f.grossValue));
  cards_.value(QStringLiteral("custos"))->setValue(money(f.costs));
  ReportStatCard* service = cards_.value(QStringLiteral("service"));
  service->setLabel(provider_->serviceTitle());
  service->setValue(money(f.service));
  cards_.value(QStringLiteral("taxas"))->setValue(money(f.taxes));
  cards_.value(QStringLiteral("descontos"))->setValue(money(f.discount));
}

// Runs on each provider change, also while loading or after an error, when refreshContent is
// skipped. The status row therefore keeps matching the provider's filter.
void ReportProfitMarginScreen::refreshControls() {
  if (provider_->isDisposed()) return;
  statusRow_->setChosen(reportStatusIndex(provider_->statusEnum()));
}

}  // namespace zunaro
