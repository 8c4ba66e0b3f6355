/*
 * Builds the sales report page: a filter panel, a search button joined by save and print, and stat
 * cards grouped in sections. A status choice is written to the provider, and refreshControls and
 * refreshContent read the provider back into the status row, the buttons and the cards. The cards_
 * map ties the two sides together, since each card is stored under the label key its figure
 * carries. Saving and printing take their material from the provider and not from the cards on
 * screen. The free functions at the top translate between places in the status row and order
 * statuses.
 */
#include "pages/reports/sales/report_sales_screen.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "provider/auth_provider.h"
#include "provider/employee_filter_widget_provider.h"
#include "provider/reports/report_sales_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/print/sales_report_pdf.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/payments/payment_method_filter_widget.h"
#include "widgets/print/printer_selection_modal_widget.h"
#include "widgets/reports/report_choice_row.h"
#include "widgets/reports/report_stat_card.h"
#include "widgets/users/employee_filter_widget.h"

namespace zunaro {

namespace {

// A fixed colour, while most other cards take the theme's primary.
QColor salesPaidGreen() {
  return QColor::fromRgb(0x2E, 0x7D, 0x32);
}

QColor salesAmber() {
  return QColor::fromRgb(0xFF, 0xA0, 0x00);
}

}  // namespace

// The order here is the order of the status row: the labels, the index lookup and the choice
// callback all count on it, so a status added or moved here changes all three together. The list
// is built on the first call and lives on, which keeps the returned reference valid.
const QList<OrderStatusEnum>& reportStatusChoices() {
  static const QList<OrderStatusEnum> choices{
      OrderStatusEnum::pending, OrderStatusEnum::opened,     OrderStatusEnum::archived,
      OrderStatusEnum::closed,  OrderStatusEnum::delivering, OrderStatusEnum::withdrawal};
  return choices;
}

QStringList reportStatusLabels() {
  // The entry for all statuses takes place 0 and moves each status up by one, so the six choices
  // make seven labels.
  QStringList labels{Translations::tr("todos")};
  for (OrderStatusEnum status : reportStatusChoices()) {
    labels << OrderStatusEnumNames::getName(status);
  }
  return labels;
}

// The way back from a status to its place in the row: no status gives 0, opened (entry 1 of the
// choices) gives 2, and a status that is not among the choices gives -1, which is no place in the
// row.
int reportStatusIndex(std::optional<OrderStatusEnum> status) {
  if (!status) return 0;
  const qsizetype at = reportStatusChoices().indexOf(*status);
  return at < 0 ? -1 : int(at) + 1;
}

ReportChoiceRow* addReportStatusRow(QWidget* card, QBoxLayout* filters,
                                    std::function<void(std::optional<OrderStatusEnum>)> onChoice) {
  filters->addWidget(reportFieldLabel(Translations::tr("status_do_pedido"), card));
  auto* row = new ReportChoiceRow(
      reportStatusLabels(),
      [onChoice = std::move(onChoice)](int index) {
        // Undoes the shift made by the first label: place 3 reads entry 2, archived. Place 0 or
        // below means no status, which also keeps at() from getting a negative index.
        onChoice(index <= 0 ? std::nullopt
                            : std::optional<OrderStatusEnum>(reportStatusChoices().at(index - 1)));
      },
      card);
  row->setObjectName(QStringLiteral("statusRow"));
  filters->addWidget(row);
  return row;
}

// Gathers the dependencies from the scope and hands them to the other constructor, which does all
// the building. The client list entry is a lambda that holds the scope by reference and reads it
// only when called, so the scope has to outlive that use.
ReportSalesScreen::ReportSalesScreen(AppScope& scope, QWidget* parent)
    : ReportSalesScreen(scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
                        ReportSalesScreenDeps{
                            scope.authProvider(), [&scope] { return clientListDepsFrom(scope); },
                            employeePickerDepsFrom(scope), categoryPickerOpener(scope),
                            PrinterPickerDeps::fromScope(scope), fileAccessFrom(scope)},
                        parent) {}

// The base is initialised before the members, so deps.auth is read for the provider before deps is
// moved into deps_. From the body on, deps_ is the one to use.
ReportSalesScreen::ReportSalesScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                                     ReportSalesScreenDeps deps, QWidget* parent)
    : ReportPageOf(Translations::tr("relatorio_de_vendas"), toolbar,
                   new ReportSalesScreenProvider(api, feedback, deps.auth), parent),
      deps_(std::move(deps)),
      feedback_(feedback) {
  setObjectName(QStringLiteral("reportSalesScreen"));
  errorView()->messageLabel()->setText(Translations::tr("erro_nao_foi_possivel_carregar"));

  // "filtros" with its icon heads the panel.
  auto* heading = new QHBoxLayout;
  // The heading text has stretch 1 and takes the width left beside the icon.
  heading->setSpacing(8);
  QLabel* filterIcon =
      kitIconLabel(QStringLiteral("filter"), 22, KitThemeColor::primary(), filterCard());
  heading->addWidget(filterIcon);
  heading->addWidget(
      new KitText(Translations::tr("filtros"),
                  {.style = {.color = KitTheme::current().onSurface, .size = 17, .weight = 700}},
                  filterCard()),
      1);
  filterLayout()->addLayout(heading);

  addPeriodFilter(periodOf(provider_), feedback);

  // Client and employees side by side, in equal halves.
  const ClientsAndEmployees people =
      addClientsAndEmployees(provider_, feedback, deps_.clients, deps_.employees, 10);
  clients_ = people.clients;
  employees_ = people.employees;

  // The order status: choosing one does not search.
  statusRow_ = addReportStatusRow(
      filterCard(), filterLayout(),
      [this](std::optional<OrderStatusEnum> status) { provider_->setStatusEnum(status); });

  // Payment methods and categories side by side.
  const MethodsAndCategories picks =
      addMethodsAndCategories(provider_, api, feedback, deps_.openCategories,
                              Translations::tr("descricao_filtro_forma_pagamento_margem_lucro"));
  methods_ = picks.methods;
  categories_ = picks.categories;

  // "buscar", then "salvar" and "imprimir" once a search was answered.
  addSearchButton([this] { provider_->getReport(); });
  // A click handler cannot wait for a coroutine, so the task goes to fireAndForget and its result
  // is not used here.
  save_ = makeActionButton(Translations::tr("salvar"), QStringLiteral("save"),
                           QStringLiteral("reportSave"), [this] { fireAndForget(savePdf()); });
  print_ = makeActionButton(Translations::tr("imprimir"), QStringLiteral("print"),
                            QStringLiteral("reportPrint"), [this] { showPrintDialog(); });
  // Both buttons have to exist before they are placed; whether they show is decided later in
  // refreshControls.
  placeSearchWith({save_, print_});

  // The figures view.
  figures_ = new QWidget(content());
  figures_->setObjectName(QStringLiteral("salesFigures"));
  figures_->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(figures_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  const KitThemeColor primary = KitThemeColor::primary();
  auto* mainRow = new QHBoxLayout;
  mainRow->setSpacing(14);
  // Equal stretch factors split the row in halves between the gross and the paid amount, the two
  // cards created with the main flag.
  mainRow->addWidget(
      addCard(QStringLiteral("valor_bruto"), QStringLiteral("payments"), primary, true), 1);
  mainRow->addWidget(
      addCard(QStringLiteral("valor_pago"), QStringLiteral("check_circle"), salesPaidGreen(), true),
      1);
  column->addLayout(mainRow);

  auto* general =
      new ReportSectionCard(QStringLiteral("info"), QStringLiteral("Informações Gerais"), figures_);
  general->addRow(
      {addCard(QStringLiteral("pedidos"), QStringLiteral("receipt"), primary),
       addCard(QStringLiteral("valor_em_aberto"), QStringLiteral("pending"), salesAmber())});
  auto* fees = new ReportSectionCard(QStringLiteral("percent"), QStringLiteral("Descontos e Taxas"),
                                     figures_);
  fees->addRow({addCard(QStringLiteral("descontos"), QStringLiteral("local_offer"), primary),
                addCard(QStringLiteral("taxa_maquininha"), QStringLiteral("payment"), primary)});
  fees->addRow(
      {addCard(QStringLiteral("taxa_paga_cliente"), QStringLiteral("wallet"), primary),
       addCard(QStringLiteral("porcentagem_do_servico"), QStringLiteral("restaurant"), primary)});
  fees->addRow({addCard(QStringLiteral("couvert_artistico"), QStringLiteral("music_note"), primary),
                addCard(QStringLiteral("taxas_online"), QStringLiteral("qr_code"), primary)});
  auto* service = new ReportSectionCard(QStringLiteral("store"),
                                        QStringLiteral("Tipos de Atendimento"), figures_);
  service->addRow(
      {addCard(QStringLiteral("valor_delivery"), QStringLiteral("order_delivery"), primary),
       addCard(QStringLiteral("valor_retirada"), QStringLiteral("shopping_bag"), primary),
       addCard(QStringLiteral("mesaFixa"), QStringLiteral("table_bar"), primary)});
  service->addRow(
      {addCard(QStringLiteral("valor_consumo_local"), QStringLiteral("store"), primary),
       addCard(QStringLiteral("valor_do_frete"), QStringLiteral("two_wheeler"), primary)});
  // The loop adds the sections to the column in the order of this list, below the main row.
  sections_ = {general, fees, service};
  for (ReportSectionCard* section : sections_) column->addWidget(section);
  contentLayout()->addWidget(figures_);

  // Binding comes after all controls are built, because refreshControls uses statusRow_, save_ and
  // print_ without a null check. The direct call after it fills the cards from the provider's
  // present figures, before the user has searched.
  bindReport(provider_, this, &ReportSalesScreen::refreshControls);
  refreshContent();
}

// One key does three jobs: it is translated for the label, names the widget, and files the card in
// cards_. It has to equal the labelKey of a figure, or refreshContent will not find the card, and
// each key should serve one card only.
ReportStatCard* ReportSalesScreen::addCard(const QString& labelKey, const QString& icon,
                                           const ReportStatCard::Tint& color, bool main) {
  auto* card = new ReportStatCard({Translations::tr(labelKey), icon, color, main}, figures_);
  card->setObjectName(labelKey);
  cards_.insert(labelKey, card);
  return card;
}

// Answers null for a key that has no card.
ReportStatCard* ReportSalesScreen::card(const QString& labelKey) const {
  return cards_.value(labelKey);
}

void ReportSalesScreen::refreshContent() {
  const QList<SalesSummarySection> sections = salesSummarySections(
      provider_->figures(), [](double value) { return CurrencyInputMask::formatDouble(value); });
  for (const SalesSummarySection& section : sections) {
    for (const SalesSummaryFigureText& figure : section.figures) {
      // A figure without a card is skipped, and a card whose key is not among the figures keeps
      // the value it had.
      if (ReportStatCard* shown = cards_.value(figure.labelKey)) shown->setValue(figure.value);
    }
  }
}

void ReportSalesScreen::refreshControls() {
  // Nothing more is read from the provider once it has been disposed.
  if (provider_->isDisposed()) return;
  statusRow_->setChosen(reportStatusIndex(provider_->statusEnum()));
  const bool shown = provider_->isLoaded();
  // Showing and using are separate questions: if a report is loaded but its figures are not real,
  // or a search is running, the buttons are shown yet passed on as not usable.
  const bool usable = provider_->figuresAreReal() && !provider_->isLoading();
  for (ButtonApp* button : {save_, print_}) showAction(button, shown, !usable);
}

QCoro::Task<std::optional<QString>> ReportSalesScreen::savePdf() {
  std::optional<SalesReportPdfInput> input = provider_->pdfInput();
  // Without input there is nothing to save: the task ends here, before a name is made or FileUtils
  // is called.
  if (!input) co_return std::nullopt;
  // The document is drawn on its own; the figures view on screen is left
  // as it is.
  FileUtils::PdfBuild build = [input = std::move(*input),
                               context = provider_->pdfContext()](QString* error) {
    // Works only on the input and context captured by value, so the build does not read the
    // provider or the screen, whenever it is run.
    return SalesReportPdf::build(input, context, error);
  };
  // The milliseconds keep names apart between saves, as in relatorio_1700000000000; only two saves
  // within the same millisecond would share one.
  const QString name =
      QStringLiteral("relatorio_") + QString::number(QDateTime::currentMSecsSinceEpoch());
  QCoro::Task<std::optional<QString>> saved =
      FileUtils::savePdf(deps_.files, name, std::move(build));
  // No member is read after this wait; the result goes to the caller unchanged. Code added below
  // it would have to allow for the screen having been closed meanwhile.
  co_return co_await std::move(saved);
}

void ReportSalesScreen::showPrintDialog() {
  try {
    // An empty builder means there is nothing to print, and no dialog opens.
    if (std::optional<PrintBuilder> builder = provider_->printBuilder()) {
      PrinterSelectionModalHelper::showWithPrint(this, std::move(*builder), deps_.printers);
    }
  } catch (const std::exception& error) {
    // The message goes out as an error toast if there is a Feedback; with a null pointer the
    // exception ends here without a message. Either way it does not travel on into Qt's event
    // handling.
    if (Feedback* out = feedback_) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

}  // namespace zunaro
