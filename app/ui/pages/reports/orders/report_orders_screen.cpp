/*
 * Lets the user narrow the orders by several filters and shows the result as painted cards. The
 * filter widgets write their values into the provider, and the search button makes it load. The
 * rows return through refreshContent(), and a clicked card opens its order through
 * openReportOrder().
 */
#include "pages/reports/orders/report_orders_screen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/orders/report_orders_parts.h"
#include "pages/reports/report_painted_grid.h"
#include "provider/employee_filter_widget_provider.h"
#include "provider/reports/report_orders_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/input_app.h"
#include "widgets/payments/payment_method_filter_widget.h"
#include "widgets/reports/report_card_list_orders.h"
#include "widgets/users/employee_filter_widget.h"

namespace zunaro {

// The client dependencies are passed as a function, so they are gathered when it is called and not
// here. It holds the scope by reference, so the scope must still exist at that time.
ReportOrdersScreen::ReportOrdersScreen(AppScope& scope, QWidget* parent)
    : ReportOrdersScreen(
          scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
          [&scope] { return clientListDepsFrom(scope); }, employeePickerDepsFrom(scope), {},
          parent) {}

ReportOrdersScreen::ReportOrdersScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                                       std::function<ClientListDeps()> clientDeps,
                                       EmployeePickerDeps employees, Clock clock, QWidget* parent)
    : ReportPageOf(Translations::tr("pedidos"), toolbar,
                   new ReportOrdersScreenProvider(api, feedback), parent),
      feedback_(feedback),
      clock_(std::move(clock)) {
  setObjectName(QStringLiteral("reportOrdersScreen"));
  // The filters are built before the search button is added, so the layout receives them first.
  buildFilters(api, feedback, std::move(clientDeps), std::move(employees));
  addSearchButton([this] { provider_->search(); });
  replaceSkeleton(reportOrdersSkeleton());

  grid_ = reportOrdersGrid(
      provider_, cardLayouts_, clock_,
      [this](const Order& order) { openReportOrder(feedback_, order); }, content());
  contentLayout()->addWidget(grid_);

  // Bound last, because refreshContent() needs the grid to exist.
  bindPagedReport(provider_);
}

// The order of the calls is the order of the filters in the card, as the widgets are appended to
// the same layout. The dependencies are taken by value and moved on, so they cannot be used here
// after the clients and employees are added.
void ReportOrdersScreen::buildFilters(Api& api, Feedback* feedback,
                                      std::function<ClientListDeps()> clientDeps,
                                      EmployeePickerDeps employees) {
  addPeriodFilter(periodOf(provider_), feedback);

  // Clients and employees in two equal halves.
  const ClientsAndEmployees people =
      addClientsAndEmployees(provider_, feedback, std::move(clientDeps), std::move(employees), 20);
  clients_ = people.clients;
  employees_ = people.employees;

  // Status: "todos" and the seven statuses.
  filterLayout()->addWidget(reportFieldLabel(Translations::tr("status_do_pedido"), filterCard()));
  // The value -1 stands for no status filter and is also the row's starting choice. The other
  // options carry the enum's own number, so new entries in the table appear here by themselves.
  std::vector<ReportRadioChoice> statuses{{Translations::tr("todos"), -1}};
  for (const auto& entry : kOrderStatusEnumTable) {
    statuses.push_back({OrderStatusEnumNames::getName(entry.value), int(entry.value)});
  }
  statusRow_ = addReportRadioRow(filterCard(), filterLayout(), statuses, -1, [this](int value) {
    // A negative value clears the filter, and another is cast back to the enum: -1 gives nullopt,
    // 2 gives OrderStatusEnum(2). This relies on the enum having no negative values.
    provider_->setStatusEnum(value < 0 ? std::nullopt
                                       : std::optional<OrderStatusEnum>(OrderStatusEnum(value)));
  });

  // Origin: "todos", "sistema", "cardapio_digital".
  filterLayout()->addWidget(reportFieldLabel(Translations::tr("origemDoPedido"), filterCard()));
  std::vector<ReportRadioChoice> origins{{Translations::tr("todos"), -1}};
  for (const auto& entry : kOrderOriginEnumTable) {
    origins.push_back({Translations::tr(labelKey(entry.value)), int(entry.value)});
  }
  originRow_ = addReportRadioRow(filterCard(), filterLayout(), origins, -1, [this](int value) {
    // Same mapping as for the status: -1 clears the origin, other numbers become the enum value
    // they were made from.
    provider_->setOriginEnum(value < 0 ? std::nullopt
                                       : std::optional<OrderOriginEnum>(OrderOriginEnum(value)));
  });

  methods_ = makePaymentMethodFilter(provider_, api, feedback);
  filterLayout()->addWidget(methods_);

  filterLayout()->addWidget(
      reportFieldLabel(Translations::tr("descricao_do_produto"), filterCard()));
  // The length limit comes from the provider, so the field and the provider share one constant.
  product_ =
      reportSearchTextField(filterCard(), ReportOrdersScreenProvider::kProductTextLength,
                            [this](const QString& text) { provider_->setProductText(text); });
  filterLayout()->addWidget(product_);
}

// The count and the generation are read together from the provider, so the grid's indices match
// the rows its painter reads.
void ReportOrdersScreen::refreshContent() {
  grid_->showCards(int(provider_->rows().size()), provider_->rowsGeneration());
}

}  // namespace zunaro
