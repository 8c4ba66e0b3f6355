#pragma once

#include "pages/reports/report_page.h"

class QBoxLayout;
class QLabel;

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class PaymentMethodFilterWidget;
class ReportPaintedList;
class ReportPartialPaymentScreenProvider;
class SwitchApp;

// The partial payments report (route "/reports/partialPayments"): the
// period, the payment methods and the two switches (payments without a
// method, payments of open orders only), then one row per payment; a row
// opens its order. Above 1000 pixels the filters stand two to a row with
// translated texts; at 1000 or less one to a row with fixed Portuguese
// texts.
class ReportPartialPaymentScreen : public ReportPageOf<ReportPartialPaymentScreenProvider> {
  Q_OBJECT

 public:
  static constexpr int kWideAbove = 1000;

  explicit ReportPartialPaymentScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportPartialPaymentScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                             QWidget* parent = nullptr);

  PaymentMethodFilterWidget* methods() const { return methods_; }
  SwitchApp* notReportedSwitch() const { return notReported_; }
  SwitchApp* onlyOpenedSwitch() const { return onlyOpened_; }
  QLabel* notReportedLabel() const { return notReportedLabel_; }
  QLabel* onlyOpenedLabel() const { return onlyOpenedLabel_; }
  bool isWide() const { return wide_; }
  ReportPaintedList* rowList() const { return list_; }

 protected:
  void refreshContent() override;

 private:
  void setWide(bool wide);

  PaymentMethodFilterWidget* methods_{};
  QBoxLayout* topRow_{};
  QBoxLayout* switchRow_{};
  QLabel* notReportedLabel_{};
  QLabel* onlyOpenedLabel_{};
  SwitchApp* notReported_{};
  SwitchApp* onlyOpened_{};
  ReportPaintedList* list_{};
  bool wide_{true};
  bool arranged_{false};
};

}  // namespace zunaro
