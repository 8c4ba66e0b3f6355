/*
 * Builds a report page that lists product lines by payment method, with a total card below them.
 * The filter widgets write their choices to the provider, and the search button asks it for the
 * report. Once a report with groups is there, hasContent lets the result show and refreshContent
 * copies its lines and total into the widgets. A generation number ties the widgets to the report
 * they were last filled from, so repeated refreshes cost nothing. Until the first search, a prompt
 * stands in the empty view.
 */
#include "pages/reports/payment_method_products/report_payment_method_products_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "provider/reports/report_payment_method_products_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/charts/report_chart_data.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/payments/payment_method_filter_widget.h"
#include "widgets/products/product_multi_select_widget.h"
#include "widgets/reports/payment_method_product_lines.h"

namespace zunaro {

namespace {

// Supplies the theme's primary colour as the base where the palette brings none; a base set by the
// caller stays. The lambda reads the theme when it is called, not when the palette is built, so a
// later theme is picked up by later calls.
ReportChartPalette primaryPalette(ReportChartPalette palette) {
  if (!palette.base)
    palette.base = [] { return std::optional<QColor>(KitTheme::current().primary); };
  return palette;
}

}  // namespace

// Passes a default palette on, leaving the base colour to primaryPalette.
ReportPaymentMethodProductsScreen::ReportPaymentMethodProductsScreen(AppScope& scope,
                                                                     QWidget* parent)
    : ReportPaymentMethodProductsScreen(scope.get<Api>(), scope.find<Feedback>(),
                                        toolbarDepsFrom(scope), categoryPickerOpener(scope), {},
                                        parent) {}

// The provider is created in the base's initialiser, before this class's own members, so the body
// can use provider_ from its first line.
ReportPaymentMethodProductsScreen::ReportPaymentMethodProductsScreen(
    Api& api, Feedback* feedback, ToolbarDeps toolbar, OpenCategoryPicker openCategories,
    ReportChartPalette palette, QWidget* parent)
    : ReportPageOf(Translations::tr("produtos_por_forma_de_pagamento"), toolbar,
                   new ReportPaymentMethodProductsScreenProvider(
                       api, feedback, primaryPalette(std::move(palette))),
                   parent) {
  setObjectName(QStringLiteral("reportPaymentMethodProductsScreen"));
  addPeriodFilter(periodOf(provider_), feedback);

  methods_ = makePaymentMethodFilter(provider_, api, feedback);
  categories_ = makeCategoryFilter(provider_, std::move(openCategories), feedback);
  filterPair_ = new ReportCardPair(methods_, categories_, false, 20, 12, filterCard());
  filterLayout()->addWidget(filterPair_);
  // Exactly 1000 pixels still stacks the two filters; from 1001 they stand beside each other.
  followReportWidth(filterCard(),
                    [this](int width) { filterPair_->setBeside(width > kBesideAbove); });

  // The picker reports its choice as a QList while the provider takes a std::vector, so the
  // callback copies the range. The products reach the provider through this callback, not by the
  // provider reading the widget.
  auto* productProvider = new ProductMultiSelectFilterWidgetProvider(
      [this](const QList<Product>& picked) {
        provider_->setProducts(std::vector<Product>(picked.begin(), picked.end()));
      },
      {}, ProductMultiSelectFilterWidget::selectorOpener(this, &api, feedback), feedback);
  products_ = new ProductMultiSelectFilterWidget(productProvider, filterCard());
  filterLayout()->addWidget(products_);

  // The switch starts from the provider's value and writes changes back to it; the search button
  // below is what asks for the report.
  orderDate_ = reportSwitchRow(
      filterCard(), filterLayout(), Translations::tr("considerarDataPedido"),
      Translations::tr("descricaoConsiderarDataPedido"), provider_->considerOrderDate(),
      [this](bool value) { provider_->setConsiderOrderDate(value); });
  orderDate_->setObjectName(QStringLiteral("orderDateSwitch"));
  ButtonApp* search = addSearchButton([this] { provider_->getReport(); });
  // The options are copied, changed and set again, so the button keeps its caption and its click
  // action while the width becomes 180.
  ButtonApp::Options searchOptions = search->options();
  searchOptions.width = 180;
  search->setOptions(searchOptions);

  lines_ = new PaymentMethodProductLines;
  lines_->setObjectName(QStringLiteral("paymentMethodProductLines"));
  listCard_ = new CardApp(lines_, content());
  contentLayout()->addWidget(listCard_);
  contentLayout()->addSpacing(15);
  auto* totalFace = new QWidget;
  auto* totalRow = new QHBoxLayout(totalFace);
  totalRow->setContentsMargins(16, 14, 16, 14);
  const KitTextStyle totalStyle{.color = KitTheme::current().onSurface, .size = 18, .weight = 800};
  // Stretch 1 gives the caption the spare width and pushes the amount to the right edge.
  totalRow->addWidget(new KitText(Translations::tr("total"), {.style = totalStyle}, totalFace), 1);
  // Starts blank; refreshContent writes the amount once a report has arrived.
  totalValue_ = new KitText(
      QString(), {.style = totalStyle, .align = Qt::AlignRight | Qt::AlignVCenter}, totalFace);
  totalRow->addWidget(totalValue_);
  totalCard_ = new CardApp(totalFace, content());
  totalCard_->setObjectName(QStringLiteral("totalCard"));
  contentLayout()->addWidget(totalCard_);

  // Comes after the result widgets, because refreshContent writes to lines_ and totalValue_.
  bindReport(provider_);
  // Before the first search the empty view asks for one.
  setPrompt(Translations::tr("ajuste_filtros_e_busque"),
            KitPainting::icon(QStringLiteral("shopping_bag")),
            [this] { return provider_->hasSearched(); });
}

QString ReportPaymentMethodProductsScreen::_formatQty(double quantity) {
  return ReportChartData::formatQty(quantity);
}

bool ReportPaymentMethodProductsScreen::hasContent() const {
  // The order matters: report() may be empty before a search, and the first test keeps the second
  // from reading through it. A report without groups counts as no content too.
  return provider_->report() && !provider_->report()->groups.empty();
}

void ReportPaymentMethodProductsScreen::refreshContent() {
  // Skips refreshes that bring no new report, such as one caused by a filter change.
  // shownGeneration_ starts at 0, so generation 0 writes nothing, generation 1 fills the widgets,
  // and a second refresh at 1 returns here. A provider that changed its report without raising the
  // generation would leave the old lines on screen.
  if (provider_->reportGeneration() == shownGeneration_) return;
  shownGeneration_ = provider_->reportGeneration();
  // Lines and total are set in the same pass, so the total belongs to the lines above it.
  lines_->setRows(provider_->rows());
  totalValue_->setFullText(CurrencyInputMask::formatDouble(provider_->totalValue()));
}

}  // namespace zunaro
