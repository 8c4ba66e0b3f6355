#pragma once

#include <QList>

#include <functional>

#include "pages/reports/report_page.h"
#include "utils/clock.h"
#include "widgets/clients/client_filter_widget.h"

class QBoxLayout;
class QVBoxLayout;

namespace zunaro {

class Api;
class AppScope;
class ButtonApp;
class Feedback;
class KitText;
class ReportChoiceRow;
class ReportCreditOrdersScreenProvider;
class ReportStatCard;

// The received share of the credit orders as a bar over the error colour.
class CreditReceivedBar : public QWidget {
  Q_OBJECT

 public:
  explicit CreditReceivedBar(QWidget* parent = nullptr);
  void setShare(double share);
  double share() const { return share_; }
  QSize sizeHint() const override { return {200, 12}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double share_{0};
};

// Credit orders (route "/reports/creditOrders"): period (at most six
// months), clients, which date the period applies to and which orders
// count; then the debt card, the received share and five figure cards (one
// row from 1,100 pixels, else three and two). "exportar" shows after a
// successful search that found orders and saves the server's workbook.
class ReportCreditOrdersScreen : public ReportPageOf<ReportCreditOrdersScreenProvider> {
  Q_OBJECT

 public:
  static constexpr int kFiltersBesideAbove = 1000;
  static constexpr int kOneRowFrom = 1100;

  explicit ReportCreditOrdersScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportCreditOrdersScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                           std::function<ClientListDeps()> clientDeps, Clock clock = {},
                           QWidget* parent = nullptr);

  ClientFilterWidget* clients() const { return clients_; }
  ReportChoiceRow* dateParamRow() const { return dateRow_; }
  ReportChoiceRow* statusRow() const { return statusRow_; }
  ButtonApp* exportButton() const { return export_; }
  QWidget* prompt() const { return prompt_; }
  QWidget* debtCard() const { return debt_; }
  KitText* debtValue() const { return debtValue_; }
  KitText* debtLine() const { return debtLine_; }
  KitText* percentText() const { return percent_; }
  CreditReceivedBar* receivedBar() const { return bar_; }
  KitText* paidLine() const { return paidLine_; }
  KitText* totalLine() const { return totalLine_; }
  // The five figure cards in order.
  const QList<ReportStatCard*>& figureCards() const { return figureCards_; }
  // Whether the five cards stand in one row.
  bool figuresInOneRow() const { return oneRow_; }

 protected:
  bool hasContent() const override;
  void refreshContent() override;

 private:
  void refreshControls();
  void arrangeFigures(bool oneRow);

  ClientFilterWidget* clients_{};
  QBoxLayout* periodRow_{};
  ReportChoiceRow* dateRow_{};
  ReportChoiceRow* statusRow_{};
  ButtonApp* export_{};
  QWidget* prompt_{};
  QWidget* results_{};
  QWidget* debt_{};
  KitText* debtValue_{};
  KitText* debtLine_{};
  KitText* percent_{};
  CreditReceivedBar* bar_{};
  KitText* paidLine_{};
  KitText* totalLine_{};
  QWidget* grid_{};
  QVBoxLayout* gridLayout_{};
  QList<ReportStatCard*> figureCards_;
  bool oneRow_{false};
  bool arranged_{false};
};

}  // namespace zunaro
