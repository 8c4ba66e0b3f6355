#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "pages/reports/report_page.h"
#include "provider/printer_selection_modal_provider.h"
#include "utils/enum/order_status_enum.h"
#include "utils/files/file_utils.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/clients/client_filter_widget.h"
#include "widgets/reports/report_stat_card.h"
#include "widgets/users/modal_employee_select.h"

class QBoxLayout;

namespace zunaro {

class Api;
class AppScope;
class AuthProvider;
class ButtonApp;
class EmployeeFilterWidget;
class Feedback;
class PaymentMethodFilterWidget;
class ReportChoiceRow;
class ReportSalesScreenProvider;
class ReportStatCard;
class ReportSectionCard;

// What the sales summary reaches besides the api: the session (printout
// names), the pickers of its filters, the printers and the save dialog.
struct ReportSalesScreenDeps {
  AuthProvider* auth{};
  std::function<ClientListDeps()> clients;
  EmployeePickerDeps employees;
  OpenCategoryPicker openCategories;
  PrinterPickerDeps printers;
  FileAccess files;
};

// The order statuses a summary filter offers, after "todos": every status
// but canceled.
const QList<OrderStatusEnum>& reportStatusChoices();
// The labels of those choices, "todos" first, translated.
QStringList reportStatusLabels();
// The choice row's index of a status (0: none, "todos").
int reportStatusIndex(std::optional<OrderStatusEnum> status);
// The order-status field of a summary's filter card, placed last in
// `filters`: the label "status_do_pedido" over the choice row; a choice goes
// to `onChoice` (none for "todos") and does not search.
ReportChoiceRow* addReportStatusRow(QWidget* card, QBoxLayout* filters,
                                    std::function<void(std::optional<OrderStatusEnum>)> onChoice);

// Sales summary (route "/reports/sales"): period, client, employee, order
// status, payment methods and categories; then the figures view: the gross
// and paid values on two filled cards, and the sections "Informações
// Gerais", "Descontos e Taxas" and "Tipos de Atendimento". After the first
// answered search "salvar" saves the figures as an A4 PDF document drawn as
// text (company, title, period, date, user and every figure) and
// "imprimir" prints them through the printer picker.
class ReportSalesScreen : public ReportPageOf<ReportSalesScreenProvider> {
  Q_OBJECT

 public:
  explicit ReportSalesScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportSalesScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar, ReportSalesScreenDeps deps,
                    QWidget* parent = nullptr);

  ClientFilterWidget* clients() const { return clients_; }
  EmployeeFilterWidget* employees() const { return employees_; }
  PaymentMethodFilterWidget* methods() const { return methods_; }
  CategoryFilterWidget* categories() const { return categories_; }
  ReportChoiceRow* statusRow() const { return statusRow_; }
  ButtonApp* saveButton() const { return save_; }
  ButtonApp* printButton() const { return print_; }
  // The cards without the filter panel.
  QWidget* figuresView() const { return figures_; }
  // The cards by their label keys ("valor_bruto", "taxas_online", …).
  ReportStatCard* card(const QString& labelKey) const;
  const QList<ReportSectionCard*>& sections() const { return sections_; }

  // "salvar": the PDF of the figures on screen, proposed as "relatorio_" +
  // milliseconds since 1970; the task answers the saved file (none when
  // cancelled or failed).
  [[nodiscard]] QCoro::Task<std::optional<QString>> savePdf();
  // "imprimir": the printer picker with the summary's printout.
  void showPrintDialog();

 protected:
  void refreshContent() override;

 private:
  void refreshControls();
  ReportStatCard* addCard(const QString& labelKey, const QString& icon,
                          const ReportStatCard::Tint& color, bool main = false);

  ReportSalesScreenDeps deps_;
  Feedback* feedback_{};
  ClientFilterWidget* clients_{};
  EmployeeFilterWidget* employees_{};
  PaymentMethodFilterWidget* methods_{};
  CategoryFilterWidget* categories_{};
  ReportChoiceRow* statusRow_{};
  ButtonApp* save_{};
  ButtonApp* print_{};
  QWidget* figures_{};
  QHash<QString, ReportStatCard*> cards_;
  QList<ReportSectionCard*> sections_;
};

}  // namespace zunaro
