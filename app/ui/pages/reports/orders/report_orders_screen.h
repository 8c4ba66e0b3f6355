#pragma once

#include <QList>

#include <functional>

#include "pages/reports/report_page.h"
#include "utils/clock.h"
#include "widgets/clients/client_filter_widget.h"
#include "widgets/users/modal_employee_select.h"
#include "widgets/reports/report_card_list_orders.h"
#include "widgets/reports/report_choice_row.h"

class QButtonGroup;

namespace zunaro {

class Api;
class AppScope;
class EmployeeFilterWidget;
class Feedback;
class InputApp;
class PaymentMethodFilterWidget;
class ReportOrdersScreenProvider;
class ReportPaintedGrid;

// The orders report (route "reports/order"): the period, clients and
// employees, status and origin, payment methods and a product text, then
// the orders as cards three to a row; a card opens the order view on its id.
class ReportOrdersScreen : public ReportPageOf<ReportOrdersScreenProvider> {
  Q_OBJECT

 public:
  explicit ReportOrdersScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportOrdersScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                     std::function<ClientListDeps()> clientDeps, EmployeePickerDeps employees,
                     Clock clock = {}, QWidget* parent = nullptr);

  ClientFilterWidget* clients() const { return clients_; }
  EmployeeFilterWidget* employees() const { return employees_; }
  PaymentMethodFilterWidget* methods() const { return methods_; }
  InputApp* productField() const { return product_; }
  // "todos" first, then the seven statuses in their table's order.
  const QList<KitRadio*>& statusOptions() const { return statusRow_->options(); }
  // "todos", "sistema", "cardapio_digital".
  const QList<KitRadio*>& originOptions() const { return originRow_->options(); }
  ReportPaintedGrid* grid() const { return grid_; }

 protected:
  void refreshContent() override;

 private:
  void buildFilters(Api& api, Feedback* feedback, std::function<ClientListDeps()> clientDeps,
                    EmployeePickerDeps employees);

  Feedback* feedback_{};
  Clock clock_;
  ClientFilterWidget* clients_{};
  EmployeeFilterWidget* employees_{};
  PaymentMethodFilterWidget* methods_{};
  InputApp* product_{};
  ReportChoiceRow* statusRow_{};
  ReportChoiceRow* originRow_{};
  ReportPaintedGrid* grid_{};
  ReportOrderCardLayouts cardLayouts_;
};

}  // namespace zunaro
