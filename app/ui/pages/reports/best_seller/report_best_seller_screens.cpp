/*
 * Builds the best-seller report screens on one shared base, which lays out the filters, the action
 * buttons and the painted table. The base reaches rows, totals and filter values through virtual
 * methods that the derived screens answer from their provider. A derived constructor therefore has
 * to call build() itself, once those overrides work. After that, filter widgets write to the
 * provider, its changed signal refreshes buttons and switches, and refreshContent() shows the rows
 * and totals. Printing runs as a coroutine beside this.
 */
#include "pages/reports/best_seller/report_best_seller_screens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/report_painted_list.h"
#include "provider/auth_provider.h"
#include "provider/employee_filter_widget_provider.h"
#include "provider/product_filter_providers.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/print/printer_selection_modal_widget.h"
#include "widgets/users/employee_filter_widget.h"

namespace zunaro {

ReportBestSellerDeps ReportBestSellerDeps::fromScope(AppScope& scope) {
  ReportBestSellerDeps deps;
  // The address of a reference, so it is set here in any case. The screens dereference `api`
  // unchecked, so deps filled by hand must set it too.
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  deps.auth = scope.authProvider();
  deps.toolbar = toolbarDepsFrom(scope);
  deps.openCategories = categoryPickerOpener(scope);
  deps.employees = employeePickerDepsFrom(scope);
  deps.printers = PrinterPickerDeps::fromScope(scope);
  return deps;
}

// Only stores its arguments: calling build() here would reach methods that are still pure virtual.
// `variant_` is a reference, not a copy, so the variant must outlive the screen.
ReportBestSellerReportScreen::ReportBestSellerReportScreen(const ReportBestSellerVariant& variant,
                                                           const ReportBestSellerDeps& deps,
                                                           QWidget* parent)
    : ReportPage(Translations::tr(variant.titleKey), deps.toolbar, parent),
      variant_(variant),
      deps_(deps) {}

// `holder` must be the same provider the overrides read, because the layout already asks them for
// switch values and the totals row.
void ReportBestSellerReportScreen::build(NotifierDefault* holder) {
  holder_ = holder;
  using People = ReportBestSellerVariant::PeopleFilter;
  const bool products = variant_.filter == People::CategoriesAndEmployees;
  // Each callback passes one end of the period and null for the other, and setPeriod() skips a
  // null. Picking a new start date thus keeps the chosen end date.
  addPeriodFilter({[this](const QString& start) { setPeriod(&start, nullptr); },
                   [this](const QString& end) { setPeriod(nullptr, &end); }},
                  deps_.feedback);

  // These lambdas create a filter only when called, so a filter the variant leaves out keeps a
  // null pointer. The categories come back as a widget, the other two as layouts, hence
  // addWidget() against addLayout() below.
  auto makeCategories = [this] {
    categories_ = makeCategoryFilter(
        deps_.openCategories, [this](const QList<Category>& picked) { setCategories(picked); },
        deps_.feedback);
    return categories_;
  };
  auto makeEmployees = [this] {
    employees_ = new EmployeeFilterWidget(
        new EmployeeFilterWidgetProvider(
            Translations::tr("funcionarios"),
            [this](const QList<User>& chosen) { setEmployees(chosen); }, {}, deps_.feedback),
        deps_.employees, filterCard());
    return labelledColumn(Translations::tr("funcionarios"), employees_);
  };
  auto makeOpened = [this] {
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    opened_ = reportSwitchRow(filterCard(), column, Translations::tr("somente_pedidos_abertos"),
                              Translations::tr("somente_produtos_de_pedidos_abertos"),
                              openedOrders(), [this](bool value) { setOpenedOrderFilter(value); });
    opened_->setObjectName(QStringLiteral("openedOrdersSwitch"));
    return column;
  };

  auto* fields = new QHBoxLayout;
  fields->setSpacing(10);
  if (products) {
    fields->addWidget(makeCategories(), 1);
    fields->addLayout(makeEmployees(), 1);
    filterLayout()->addLayout(fields);
    auto* switches = new QHBoxLayout;
    switches->setSpacing(10);
    switches->addLayout(makeOpened(), 1);
    auto* itemDateColumn = new QVBoxLayout;
    itemDateColumn->setSpacing(6);
    itemDate_ =
        reportSwitchRow(filterCard(), itemDateColumn, Translations::tr("consideraDataDoItem"),
                        Translations::tr("descricaoConsiderarDataDoItem"), considersItemDate(),
                        [this](bool value) { setConsiderItemDate(value); });
    itemDate_->setObjectName(QStringLiteral("itemDateSwitch"));
    switches->addLayout(itemDateColumn, 1);
    filterLayout()->addLayout(switches);
  } else {
    fields->addLayout(makeOpened(), 1);
    if (variant_.filter == People::Employees) {
      fields->addLayout(makeEmployees(), 1);
    } else {
      // Every filter value other than the two tested above ends up here with the categories
      // picker, including any added to the enum later.
      fields->addWidget(makeCategories(), 1);
    }
    filterLayout()->addLayout(fields);
  }

  addSearchButton([this] { search(); });
  QList<QWidget*> actions;
  if (variant_.prints) {
    // Stays null for variants that don't print, which is why refreshControls() tests it first.
    print_ = makeActionButton(Translations::tr("imprimir"), QStringLiteral("print"),
                              QStringLiteral("reportPrint"), [this] { showPrintDialog(); });
    actions << print_;
  }
  export_ = makeActionButton(Translations::tr("exportar"), QStringLiteral("download"),
                             QStringLiteral("reportExport"), [this] { alertDownloadReport(); });
  actions << export_;
  // The products report centres its buttons; the others align them to the end.
  placeSearchWith(actions, products);

  const bool option = variant_.kind == ReportBestSellerVariant::Kind::Option;
  header_ = bestSellerTableHeader(
      {Translations::tr(option ? "grupo" : "id"), Translations::tr("descricao"),
       Translations::tr("qtd"), Translations::tr("valor_total_abreviado")},
      option, content());
  contentLayout()->addWidget(header_);
  // The row height comes from ReportCardListBestSeller for every variant, so the rows of the
  // option report have to fit it as well. The painting itself goes to the derived screen through
  // paintListRow().
  list_ = addRowList(ReportCardListBestSeller::rowHeight(),
                     [this](QPainter& painter, const QRect& box, int index) {
                       paintListRow(painter, box, index);
                     });
  list_->setObjectName(QStringLiteral("bestSellerRows"));
  // The widget made here must be of the type that the same screen's refreshTotalsRow() casts to.
  totals_ = makeTotalsRow(content());
  contentLayout()->addWidget(totals_);

  connect(holder, &NotifierDefault::changed, this, &ReportBestSellerReportScreen::refreshControls);
  bindHolder(
      holder, [this] { search(); }, [this] { loadMore(); });
  ownHolder(holder);
  // Sets the buttons and switches once now, without waiting for the holder's first change.
  refreshControls();
}

void ReportBestSellerReportScreen::refreshControls() {
  // The calls below reach the provider through a raw pointer, so a deleted or disposed holder has
  // to be caught before them.
  if (!holder_ || holder_->isDisposed()) return;
  const bool loading = holder_->isLoading();
  const bool rows = hasRows();
  // Preparing a printout counts as loading for this button only; the export button follows the
  // holder alone.
  if (print_) showAction(print_, rows, loading || printing_);
  showAction(export_, showsExport(), loading);
  if (opened_) opened_->setValue(openedOrders());
  if (itemDate_) itemDate_->setValue(considersItemDate());
}

void ReportBestSellerReportScreen::refreshContent() {
  // A new search can return as many rows as the last one, so the count alone would not tell the
  // two results apart.
  list_->showRows(rowCount(), rowsGeneration());
  refreshTotalsRow();
}

// The default for screens without a printout: the empty result makes printFlow() end before it
// opens the picker.
QCoro::Task<std::optional<PrintBuilder>> ReportBestSellerReportScreen::preparePrint() {
  co_return std::nullopt;
}

void ReportBestSellerReportScreen::showPrintDialog() {
  // Ignores a second press while a printout is being prepared. A QCoro task runs at once up to its
  // first suspension, so printFlow() has set the flag by the time this method returns.
  if (printing_) return;
  fireAndForget(printFlow());
}

QCoro::Task<void> ReportBestSellerReportScreen::printFlow() {
  // The screen can be destroyed while the coroutine waits, so no member may be touched after the
  // co_await until `self` has been checked.
  QPointer<ReportBestSellerReportScreen> self(this);
  printing_ = true;
  refreshControls();
  QCoro::Task<std::optional<PrintBuilder>> prepared = preparePrint();
  std::optional<PrintBuilder> builder = co_await std::move(prepared);
  if (!self) co_return;
  // Cleared before the builder is tested, so that an empty result also frees the button for
  // another try.
  printing_ = false;
  refreshControls();
  if (!builder) co_return;
  printSheet_ =
      PrinterSelectionModalHelper::showWithPrint(this, std::move(*builder), deps_.printers);
}

ReportBestSellerScreen::ReportBestSellerScreen(AppScope& scope, QWidget* parent)
    : ReportBestSellerScreen(ReportBestSellerDeps::fromScope(scope), parent) {}

// This provider also needs the session, so it is made here and passed to the protected
// constructor. That one runs build() before this class's preparePrint() is in place, which works
// because build() only stores a call for later clicks.
ReportBestSellerScreen::ReportBestSellerScreen(const ReportBestSellerDeps& deps, QWidget* parent)
    : ReportBestSellerRowsScreen(
          new ReportBestSellerScreenProvider(*deps.api, deps.feedback, deps.auth), deps,
          reportBestSellerScreenName(ReportBestSellerVariant::Kind::Products), parent) {}

QCoro::Task<std::optional<PrintBuilder>> ReportBestSellerScreen::preparePrint() {
  QCoro::Task<std::optional<PrintBuilder>> prepared = provider_->preparePrint();
  co_return co_await std::move(prepared);
}

QString reportBestSellerScreenName(ReportBestSellerVariant::Kind kind) {
  switch (kind) {
    case ReportBestSellerVariant::Kind::ByDate:
      return QStringLiteral("reportBestSellerDateScreen");
    case ReportBestSellerVariant::Kind::Additional:
      return QStringLiteral("reportBestSellerAdditionalScreen");
    case ReportBestSellerVariant::Kind::Flavor:
      return QStringLiteral("reportBestSellerFlavorScreen");
    case ReportBestSellerVariant::Kind::Option:
      return QStringLiteral("reportBestSellerOptionScreen");
    // Leaves the switch for the final return, which so also covers a value outside the enum.
    case ReportBestSellerVariant::Kind::Products:
      break;
  }
  return QStringLiteral("reportBestSellerScreen");
}

ReportBestSellerOptionScreen::ReportBestSellerOptionScreen(AppScope& scope, QWidget* parent)
    : ReportBestSellerOptionScreen(ReportBestSellerDeps::fromScope(scope), parent) {}

// Doesn't derive from ReportBestSellerRowsScreen, so it has to set its name and call build()
// itself.
ReportBestSellerOptionScreen::ReportBestSellerOptionScreen(const ReportBestSellerDeps& deps,
                                                           QWidget* parent)
    : ReportBestSellerScreenOf(new ReportBestSellerOptionScreenProvider(*deps.api, deps.feedback),
                               deps, parent) {
  setObjectName(reportBestSellerScreenName(ReportBestSellerVariant::Kind::Option));
  build(provider_);
}

// `index` must be below rowCount(), which counts this same list; QList::at() doesn't handle an
// index out of range.
QStringList ReportBestSellerOptionScreen::rowTexts(int index) const {
  return ReportCardListBestSellerOption::textsFor(provider_->rows().at(index));
}

QStringList ReportBestSellerOptionScreen::totalsTexts() const {
  return ReportCardListBestSellerOption::textsFor(provider_->totals());
}

void ReportBestSellerOptionScreen::paintListRow(QPainter& painter, const QRect& box,
                                                int index) const {
  ReportCardListBestSellerOption::paintRow(painter, box, rowTexts(index));
}

QWidget* ReportBestSellerOptionScreen::makeTotalsRow(QWidget* parent) const {
  return new ReportCardListBestSellerOption(provider_->totals(), parent);
}

void ReportBestSellerOptionScreen::refreshTotalsRow() {
  // Relies on makeTotalsRow() above having made exactly this type; change the two together.
  static_cast<ReportCardListBestSellerOption*>(totalsRow())->setRow(provider_->totals());
}

}  // namespace zunaro
