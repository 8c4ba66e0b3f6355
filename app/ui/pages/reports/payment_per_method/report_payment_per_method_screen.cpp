/*
 * Builds a report page that shows payments by method as a ring chart with a legend, and can print
 * them. Filters and switches write to the provider, whose result refreshContent turns into ring
 * sections and legend rows. The index under the pointer also travels through the provider: the
 * ring reports it, and refreshHighlight reads it back to tint the matching legend row. That works
 * by position alone, so the ring's sections and the legend's rows have to be in the same order.
 * refreshControls separately brings the print button and the switches in line with the provider.
 */
#include "pages/reports/payment_per_method/report_payment_per_method_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "provider/auth_provider.h"
#include "provider/reports/report_payment_per_method_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/charts/ring_chart.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/print/printer_selection_modal_widget.h"
#include "widgets/reports/chart_legend_rows.h"
#include "widgets/users/employee_filter_widget.h"
#include "provider/employee_filter_widget_provider.h"

namespace zunaro {

// The client dependencies are wrapped in a function and made when it is called. It holds the scope
// by reference, so the scope has to outlive its last call.
ReportPaymentPerMethodScreen::ReportPaymentPerMethodScreen(AppScope& scope, QWidget* parent)
    : ReportPaymentPerMethodScreen(
          scope.get<Api>(), scope.find<Feedback>(), scope.authProvider(), toolbarDepsFrom(scope),
          [&scope] { return clientListDepsFrom(scope); }, PrinterPickerDeps::fromScope(scope), {},
          employeePickerDepsFrom(scope), parent) {}

// The printer dependencies are kept in a member because showPrintDialog needs them long after
// construction; the palette is moved on to the provider.
ReportPaymentPerMethodScreen::ReportPaymentPerMethodScreen(
    Api& api, Feedback* feedback, AuthProvider* auth, ToolbarDeps toolbar,
    std::function<ClientListDeps()> clientDeps, PrinterPickerDeps printers,
    ReportChartPalette palette, EmployeePickerDeps employees, QWidget* parent)
    : ReportPageOf(
          Translations::tr("total_por_forma_de_pagamento"), toolbar,
          new ReportPaymentPerMethodScreenProvider(api, feedback, auth, std::move(palette)),
          parent),
      printers_(std::move(printers)) {
  setObjectName(QStringLiteral("reportPaymentPerMethodScreen"));
  addPeriodFilter(periodOf(provider_), feedback);

  // Clients and employees share a row in equal halves, 10 apart.
  const ClientsAndEmployees people =
      addClientsAndEmployees(provider_, feedback, std::move(clientDeps), std::move(employees), 10);
  // clientDeps and employees were moved into the call above and must not be used after it; the
  // pointers it returned are kept instead.
  peopleRow_ = people.row;
  clients_ = people.clients;
  employees_ = people.employees;

  orderDate_ = reportSwitchRow(
      filterCard(), filterLayout(), Translations::tr("considerarDataPedido"),
      Translations::tr("descricaoConsiderarDataPedido"), provider_->considerOrderDate(),
      [this](bool value) { provider_->setConsiderOrderDate(value); });
  orderDate_->setObjectName(QStringLiteral("orderDateSwitch"));
  onlyClosed_ =
      reportSwitchRow(filterCard(), filterLayout(), Translations::tr("somentePedidosFechados"),
                      Translations::tr("descricaoSomentePedidosFechados"), provider_->onlyClosed(),
                      [this](bool value) { provider_->setOnlyClosed(value); });
  onlyClosed_->setObjectName(QStringLiteral("onlyClosedSwitch"));

  // "buscar" with "imprimir" beside it, centred.
  addSearchButton([this] { provider_->getReport(); });
  print_ = makeActionButton(Translations::tr("imprimir"), QStringLiteral("print"),
                            QStringLiteral("reportPrint"), [this] { showPrintDialog(); });
  // Follows addSearchButton, as the search button has to exist before print_ can be placed with
  // it.
  placeSearchWith({print_});

  ring_ = new RingChart({});
  ring_->setObjectName(QStringLiteral("paymentsRing"));
  // The hovered index goes to the provider rather than straight to the legend, so refreshHighlight
  // has one source for it, also after the rows have been rebuilt.
  connect(ring_, &RingChart::hoveredIndexChanged, this,
          [this](int index) { provider_->setTouchedIndex(index); });
  legendBox_ = new QWidget;
  legendLayout_ = new QVBoxLayout(legendBox_);
  legendLayout_->setContentsMargins(0, 0, 0, 0);
  legendLayout_->setSpacing(4);
  QWidget* legendCard =
      reportSectionCard(QStringLiteral("legend"), Translations::tr("legenda"), legendBox_);
  QWidget* chartCard =
      reportSectionCard(QStringLiteral("pie_chart"), Translations::tr("grafico"), ring_);
  cards_ = new ReportCardPair(legendCard, chartCard, true, 10, 10, content());
  contentLayout()->addWidget(cards_);
  // Here the limit itself counts as wide, and the result area is measured, not the filter card:
  // 950 pixels put the cards side by side, 949 stack them.
  followReportWidth(content(), [this](int width) { cards_->setBeside(width >= kBesideFrom); });

  // refreshControls uses print_ and both switches, and refreshContent the ring and the legend, so
  // the binding waits until they are all built.
  bindReport(provider_, this, &ReportPaymentPerMethodScreen::refreshControls);
}

void ReportPaymentPerMethodScreen::showPrintDialog() {
  // An empty builder means there is nothing to print, and no picker opens. The builder is moved
  // into the picker, so each call asks the provider for a new one, while printers_ stays for the
  // next call.
  if (std::optional<PrintBuilder> builder = provider_->printBuilder()) {
    PrinterSelectionModalHelper::showWithPrint(this, std::move(*builder), printers_);
  }
}

bool ReportPaymentPerMethodScreen::hasContent() const {
  return !provider_->items().empty();
}

void ReportPaymentPerMethodScreen::refreshContent() {
  // Ring and legend are rebuilt just for a new result. A refresh caused by hovering skips this
  // block, which keeps the sections and rows under the pointer in place.
  if (shownResult_.isNew(provider_->itemsGeneration())) {
    std::vector<RingChartSection> sections;
    for (const ReportChartData::PieSection& section : provider_->pieData()) {
      sections.push_back({section.value, section.color, section.text, section.badge});
    }
    ring_->setSections(std::move(sections));
    // Deleting a row widget also takes it out of legendLayout_ and legendBox_. The list still
    // holds the old pointers afterwards, so it is cleared before new rows are added and
    // refreshHighlight walks it.
    for (CardPaymentPerMethodListSubtitle* row : legend_) delete row;
    legend_.clear();
    for (const ReportPaymentsPerMethod& method : provider_->items()) {
      auto* row = new CardPaymentPerMethodListSubtitle(method, legendBox_);
      legendLayout_->addWidget(row);
      legend_ << row;
    }
  }
  // Outside the block above on purpose: a changed index needs new tints without a new result, and
  // freshly built rows need theirs as well.
  refreshHighlight();
}

void ReportPaymentPerMethodScreen::refreshHighlight() {
  QColor tint = KitTheme::current().primary;
  // Alpha 50 of 255 leaves the primary colour about 20 % opaque.
  tint.setAlpha(50);
  for (qsizetype i = 0; i < legend_.size(); ++i) {
    // Rows that do not match get an invalid QColor, which takes away an earlier tint. With four
    // rows and index 2, row 2 is tinted and rows 0, 1 and 3 are cleared; an index such as -1
    // matches none and clears them all.
    legend_[i]->setHighlight(i == provider_->touchedIndex() ? tint : QColor());
  }
}

void ReportPaymentPerMethodScreen::refreshControls() {
  // A notification can still arrive once the provider is disposed; the controls then stay as they
  // are.
  if (provider_->isDisposed()) return;
  print_->setVisible(provider_->canPrint());
  // Writes the provider's values back, so the switches show what the next search will use.
  orderDate_->setValue(provider_->considerOrderDate());
  onlyClosed_->setValue(provider_->onlyClosed());
}

}  // namespace zunaro
