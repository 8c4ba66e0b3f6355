#pragma once

#include <QVariant>

#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;

namespace zunaro {

class AppScope;
class ButtonApp;
class ClientPrepaidChangeProvider;
class InputApp;
class InputClicable;
class PrepaidBalanceCard;
class TextEditingController;

// The top-up and debit of a prepaid balance (the holder's kind decides):
// the balance, the value, the observations or reason and the payment
// method in the order of the kind, the balance after the operation, the
// note and the confirm button (the frame's save). Closes with the new
// balance on success.
class ClientPrepaidChangeScreen : public FormFrame {
  Q_OBJECT

 public:
  // The screen takes the holder over. `close` closes the route with a value.
  ClientPrepaidChangeScreen(ClientPrepaidChangeProvider* provider, ToolbarDeps toolbar,
                            std::function<void(double)> close, QWidget* parent = nullptr);
  ~ClientPrepaidChangeScreen() override;

  ClientPrepaidChangeProvider& provider() const { return *provider_; }
  PrepaidBalanceCard* balanceCard() const { return card_; }
  InputApp* valueField() const { return value_; }
  InputApp* secondField() const { return second_; }
  InputClicable* methodField() const { return method_; }
  QWidget* resultBox() const { return result_; }
  QLabel* resultLabel() const { return resultValue_; }
  ButtonApp* confirmButton() const { return appSaveButton(); }

 protected:
  // Builds the method picker of this screen (the prepaid type hidden).
  void setUpPicker(AppScope& scope);

 private:
  void refresh();

  ClientPrepaidChangeProvider* provider_{};
  PrepaidBalanceCard* card_{};
  TextEditingController* valueText_{};
  TextEditingController* secondText_{};
  InputApp* value_{};
  InputApp* second_{};
  QWidget* methodSlot_{};
  InputClicable* method_{};
  QWidget* result_{};
  QLabel* resultValue_{};
  HolderLink holderLink_;
};

// The route "/clients/prepaid-deposit".
class ClientPrepaidDepositScreen : public ClientPrepaidChangeScreen {
  Q_OBJECT

 public:
  ClientPrepaidDepositScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
};

// The route "/clients/prepaid-debit".
class ClientPrepaidDebitScreen : public ClientPrepaidChangeScreen {
  Q_OBJECT

 public:
  ClientPrepaidDebitScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
};

}  // namespace zunaro
