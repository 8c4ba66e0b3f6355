#pragma once

#include <QScrollArea>
#include <QWidget>

#include "pages/cash_register/cash_register_screen.h"

class QLabel;

class QStackedWidget;

namespace zunaro {

class ButtonApp;
class CashRegisterOpenScreenProvider;
class FocusNode;
class TextEditingController;
class ErrorPage;
class InputApp;
class SimpleSkeleton;

// A money field: digits read as cents, the company's currency, at most the
// mask's digits; the hint "placeholder_valor" with the symbol.
InputApp* moneyField(TextEditingController* controller, FocusNode* next = nullptr);

// The route "/cash-flow/register/open": the fund (the server's proposal to
// start with, the last closing under it) and the notes beside the
// automatic-close notice; "abrir_caixa" opens the shift.
class CashRegisterOpenScreen : public QWidget {
  Q_OBJECT

 public:
  // Starts loading the opening context at once.
  explicit CashRegisterOpenScreen(CashRegisterScreenDeps deps, QWidget* parent = nullptr);
  ~CashRegisterOpenScreen() override;

  CashRegisterOpenScreenProvider& provider() const { return *provider_; }
  QStackedWidget* views() const { return stack_; }
  SimpleSkeleton* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return error_; }
  QWidget* formView() const { return form_; }
  InputApp* amountField() const { return amount_; }
  InputApp* notesField() const { return notes_; }
  // Shown only with both the last closing's amount and time.
  QLabel* lastClosing() const { return lastClosing_; }
  ButtonApp* openButton() const { return open_; }
  TwoBlockColumns* columns() const { return columns_; }

 private:
  void refresh();

  CashRegisterScreenDeps deps_;
  CashRegisterOpenScreenProvider* provider_{};
  QStackedWidget* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  QScrollArea* form_{};
  TwoBlockColumns* columns_{};
  InputApp* amount_{};
  InputApp* notes_{};
  QLabel* lastClosing_{};
  ButtonApp* open_{};
};

}  // namespace zunaro
