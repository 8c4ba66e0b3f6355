#pragma once

#include <QFrame>
#include <QList>
#include <QVariant>
#include <QWidget>

#include "models/client.h"
#include "provider/client_credit_profile_screen_provider.h"
#include "widgets/clients/client_profile_frame.h"
#include "widgets/kit/pressable.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class AppScope;
class ButtonApp;
class FormFrame;
class InputApp;
class InputClicable;
class SwitchApp;
class TextEditingController;

// How full the credit limit is: a track filled to debt / limit (0..1) in
// the debt card's colour.
class CreditLimitBar : public QWidget {
  Q_OBJECT

 public:
  CreditLimitBar(double fraction, QColor colour, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {200, 10}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fraction_;
  QColor colour_;
};

// One unpaid order in the credit profile: its tick, name and pending
// amount, and the eye icon; a 2-pixel primary border while ticked. Drawn in
// one paint (a profile may list hundreds of orders).
class CreditOrderCard : public Pressable<QWidget> {
  Q_OBJECT

 public:
  explicit CreditOrderCard(const Order& order, QWidget* parent = nullptr);
  const QString& orderId() const { return orderId_; }
  bool isTicked() const { return ticked_; }
  void setTicked(bool ticked);
  QSize sizeHint() const override { return {400, 64}; }
  // The box's square, where a click ticks too (tests aim at it).
  QRect checkRect() const { return {14, (height() - 18) / 2, 18, 18}; }

 Q_SIGNALS:
  void toggled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void tap() override { Q_EMIT toggled(); }

 private:
  QString orderId_;
  QString name_;
  QString pending_;
  bool ticked_{false};
};

// The route "/clients/credit-profile": the client, the debt against the
// limit, the counts, the unpaid orders (cards or the summary of their
// items) and, while orders are ticked and the user may sell on credit, the
// settlement form.
class ClientCreditProfileScreen : public ClientProfileFrame {
  Q_OBJECT

 public:
  ClientCreditProfileScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  // The screen takes the holder over.
  ClientCreditProfileScreen(ClientCreditProfileScreenProvider* provider, ToolbarDeps toolbar,
                            QWidget* parent = nullptr);
  ~ClientCreditProfileScreen() override;

  ClientCreditProfileScreenProvider& provider() const { return *provider_; }
  QFrame* debtCard() const { return debtCard_; }
  CreditLimitBar* limitBar() const { return limitBar_; }
  const QList<CreditOrderCard*>& orderCards() const { return cards_; }
  QWidget* paymentSection() const { return payment_; }
  // The settlement form on the kit's frame, inside the payment card.
  FormFrame* settlementForm() const { return settlement_; }
  InputClicable* methodField() const { return methodField_; }
  SwitchApp* waiverSwitch() const { return waiver_; }
  InputApp* amountField() const { return amount_; }
  QLabel* totalLabel() const { return total_; }
  QLabel* valueLabel() const { return value_; }
  QLabel* taxLabel() const { return tax_; }
  QLabel* countLabel() const { return count_; }
  ButtonApp* settleButton() const { return settle_; }
  QPushButton* tabButton(int tab) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void buildProfile();
  void updateState();

  ClientCreditProfileScreenProvider* provider_{};
  int shownVersion_{-1};
  QWidget* content_{};
  QVBoxLayout* contentLayout_{};
  QWidget* profileBox_{};
  QWidget* clientCard_{};
  QFrame* debtCard_{};
  CreditLimitBar* limitBar_{};
  QList<CreditOrderCard*> cards_;
  QPushButton* tabs_[2]{};
  QStackedWidget* unpaidViews_{};
  QWidget* summaryHolder_{};
  QString waiverLabel_;
  bool waiverValue_{false};
  QWidget* payment_{};
  FormFrame* settlement_{};
  InputClicable* methodField_{};
  QWidget* waiverRow_{};
  SwitchApp* waiver_{};
  TextEditingController* amountText_{};
  InputApp* amount_{};
  QLabel* count_{};
  QLabel* value_{};
  QWidget* taxRow_{};
  QLabel* tax_{};
  QLabel* total_{};
  ButtonApp* settle_{};
};

}  // namespace zunaro
