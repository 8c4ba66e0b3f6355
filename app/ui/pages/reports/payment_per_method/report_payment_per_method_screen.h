#pragma once

#include <QList>

#include <functional>

#include "pages/reports/report_page.h"
#include "provider/printer_selection_modal_provider.h"
#include "provider/reports/report_chart_palette.h"
#include "widgets/clients/client_filter_widget.h"
#include "widgets/users/modal_employee_select.h"

class QHBoxLayout;
class QVBoxLayout;

namespace zunaro {

class Api;
class AppScope;
class AuthProvider;
class ButtonApp;
class CardPaymentPerMethodListSubtitle;
class EmployeeFilterWidget;
class Feedback;
class ReportCardPair;
class ReportPaymentPerMethodScreenProvider;
class RingChart;
class SwitchApp;

// Payments per method (route "/reports/paymentsPerMethod"): the period,
// clients, employees and the two switches, then a ring of the methods'
// money (hole 100, thickness 100; below 5 % a badge outside the ring) and
// the legend, whose row for the section under the pointer is tinted. Legend
// and ring stand side by side from 950 pixels of result width, else the
// ring above the legend. "imprimir" shows while the total is above 0.
class ReportPaymentPerMethodScreen : public ReportPageOf<ReportPaymentPerMethodScreenProvider> {
  Q_OBJECT

 public:
  static constexpr int kBesideFrom = 950;

  explicit ReportPaymentPerMethodScreen(AppScope& scope, QWidget* parent = nullptr);
  // `printers`: what the printer picker reads and prints through.
  ReportPaymentPerMethodScreen(Api& api, Feedback* feedback, AuthProvider* auth,
                               ToolbarDeps toolbar, std::function<ClientListDeps()> clientDeps,
                               PrinterPickerDeps printers, ReportChartPalette palette = {},
                               EmployeePickerDeps employees = {}, QWidget* parent = nullptr);

  ClientFilterWidget* clients() const { return clients_; }
  EmployeeFilterWidget* employees() const { return employees_; }
  SwitchApp* orderDateSwitch() const { return orderDate_; }
  SwitchApp* onlyClosedSwitch() const { return onlyClosed_; }
  ButtonApp* printButton() const { return print_; }
  RingChart* ring() const { return ring_; }
  const QList<CardPaymentPerMethodListSubtitle*>& legendRows() const { return legend_; }
  ReportCardPair* cards() const { return cards_; }

  // The printer picker with the payments printout (nothing without a
  // session, after the holder's toast).
  void showPrintDialog();

 protected:
  bool hasContent() const override;
  void refreshContent() override;

 private:
  void refreshControls();
  void refreshHighlight();

  PrinterPickerDeps printers_;
  ClientFilterWidget* clients_{};
  QHBoxLayout* peopleRow_{};
  EmployeeFilterWidget* employees_{};
  SwitchApp* orderDate_{};
  SwitchApp* onlyClosed_{};
  ButtonApp* print_{};
  RingChart* ring_{};
  QWidget* legendBox_{};
  QVBoxLayout* legendLayout_{};
  QList<CardPaymentPerMethodListSubtitle*> legend_;
  ReportCardPair* cards_{};
  ShownGeneration shownResult_;
};

}  // namespace zunaro
