#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include <functional>

#include "provider/payment_method_register_widget_provider.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/pressable.h"

class QLabel;
class QPushButton;

namespace zunaro {

class Feedback;
class InputApp;
class SwitchApp;

// Whether the company's online payment gateway is connected, as a framed
// row with an arrow: tapping it leads to the gateway settings.
class GatewayStatusCard : public Pressable<QFrame> {
  Q_OBJECT

 public:
  GatewayStatusCard(bool connected, QWidget* parent = nullptr);
  bool connected() const { return connected_; }

 Q_SIGNALS:
  void tapped();

 protected:
  void tap() override { Q_EMIT tapped(); }

 private:
  bool connected_{};
};

// The payment method form shown in the list's bottom sheet: name,
// surcharge, type chips, the menu and accounting switches and, for Pix in a
// country with online payment, the online-payment requirement with the
// gateway's state; "cancelar" and "salvar" are the frame's pair.
class PaymentMethodRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // Takes the holder over. `country` is the company's; `openSettings` leads
  // to the gateway settings (the sheet has closed by then).
  PaymentMethodRegisterWidget(PaymentMethodRegisterWidgetProvider* provider, Feedback* feedback,
                              QString country, QWidget* parent = nullptr);

  PaymentMethodRegisterWidgetProvider* provider() const { return provider_; }
  QList<QPushButton*> typeChips() const { return typeChips_; }
  GatewayStatusCard* gatewayCard() const { return card_; }
  SwitchApp* onlineSwitch() const { return online_; }

  void refresh();

 Q_SIGNALS:
  // "cancelar", a saved method, or the gateway card: the sheet closes.
  void closeRequested();

 private:
  // A section title with a help button that explains it by `text`.
  QWidget* titleWithHelp(const char* title, const char* text, QWidget* parent);
  void help(const QString& title, const QString& text);
  void openGatewaySettings();

  QPointer<PaymentMethodRegisterWidgetProvider> provider_;
  Feedback* feedback_{};
  QString country_;
  InputApp* name_{};
  InputApp* increase_{};
  QList<QPushButton*> typeChips_;
  QLabel* prepaidNote_{};
  SwitchApp* showOnMenu_{};
  SwitchApp* taxForAccounting_{};
  QWidget* onlineBlock_{};
  SwitchApp* online_{};
  QWidget* cardSlot_{};
  GatewayStatusCard* card_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
