#pragma once

#include <QScrollArea>
#include <QWidget>

#include "models/cash_register.h"
#include "pages/cash_register/cash_register_screen.h"

class QStackedWidget;

namespace zunaro {

class ButtonApp;
class CashRegisterCloseScreenProvider;
class ErrorPage;
class InputApp;
class SimpleSkeleton;

// The route "/cash-flow/register/close": the counted cash and the notes
// beside the shift's figures; "fechar_caixa" asks for confirmation and
// closes. The result screen then takes its place, and the register screen
// gets the closed shift as this route's result.
class CashRegisterCloseScreen : public QWidget {
  Q_OBJECT

 public:
  // Starts loading the summary at once.
  explicit CashRegisterCloseScreen(CashRegisterScreenDeps deps, QWidget* parent = nullptr);
  ~CashRegisterCloseScreen() override;

  CashRegisterCloseScreenProvider& provider() const { return *provider_; }
  QStackedWidget* views() const { return stack_; }
  SimpleSkeleton* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return error_; }
  QWidget* formView() const { return form_; }
  InputApp* amountField() const { return amount_; }
  InputApp* notesField() const { return notes_; }
  ButtonApp* closeButton() const { return close_; }

 private:
  void refresh();
  void closed(std::optional<CashRegister> shift);

  CashRegisterScreenDeps deps_;
  CashRegisterCloseScreenProvider* provider_{};
  QStackedWidget* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  QScrollArea* form_{};
  QWidget* summaryBlock_{};
  InputApp* amount_{};
  InputApp* notes_{};
  ButtonApp* close_{};
  bool summaryShown_{false};
};

// The route "/cash-flow/register/close/result": the closed shift's verdict
// in a big icon and its result card; every way out only closes it.
class CashRegisterCloseResultScreen : public QWidget {
  Q_OBJECT

 public:
  CashRegisterCloseResultScreen(CashRegister shift, ToolbarDeps toolbar, QWidget* parent = nullptr);

  ButtonApp* homeButton() const { return home_; }
  QWidget* bigIcon() const { return icon_; }

 private:
  ButtonApp* home_{};
  QWidget* icon_{};
};

}  // namespace zunaro
