#pragma once

#include <QFrame>
#include <QPointer>

#include "provider/settings_payment_gateway_widget_provider.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QPushButton;

namespace zunaro {

class ButtonApp;
class Feedback;
class ListPages;
class InputApp;

// The online payment gateway section of the Pix settings page: the state of
// the company's account (a status pill, the provider, the masked wallet and
// when it was verified) or the form that connects it, with the tutorials,
// the help texts and the fee notice.
class SettingsPaymentGatewayWidget : public QFrame {
  Q_OBJECT

 public:
  // Takes the holder over; it is disposed with the section.
  SettingsPaymentGatewayWidget(SettingsPaymentGatewayWidgetProvider* provider, Feedback* feedback,
                               QWidget* parent = nullptr);

  SettingsPaymentGatewayWidgetProvider* provider() const { return provider_; }
  // The view shown: the skeleton, the form or the connected view.
  QWidget* currentView() const;

  void refresh();

 private:
  QWidget* buildForm();
  QWidget* buildConnected();
  void showHelp(const QString& title, const QString& text);
  void showFees();
  void updatePill(QLabel* pill);

  QPointer<SettingsPaymentGatewayWidgetProvider> provider_;
  Feedback* feedback_{};
  ListPages* pages_{};
  QWidget* skeleton_{};
  QWidget* form_{};
  QWidget* connected_{};
  // Form.
  QLabel* formPill_{};
  QPushButton* asaasChip_{};
  QPushButton* wooviChip_{};
  QPushButton* tutorial_{};
  QLabel* keyLabel_{};
  InputApp* keyField_{};
  QWidget* walletBlock_{};
  InputApp* walletField_{};
  ButtonApp* cancel_{};
  ButtonApp* saveButton_{};
  // Connected view.
  QLabel* connectedPill_{};
  QLabel* providerLine_{};
  QLabel* walletLine_{};
  QLabel* verifiedLine_{};
  QPushButton* changeProvider_{};
  QPushButton* disconnect_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
