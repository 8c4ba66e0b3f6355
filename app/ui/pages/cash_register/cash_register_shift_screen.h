#pragma once

#include <QScrollArea>
#include <QWidget>

#include "models/cash_register.h"
#include "pages/cash_register/cash_register_screen.h"
#include "provider/cash_register_shift_form_provider.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/list_pages.h"

class QLabel;

namespace zunaro {

class ButtonApp;
class ErrorPage;
class FormFrame;
class InputApp;
class SimpleSkeleton;

// The till's form in its two modes, one route each:
// - "/cash-flow/register/open": the fund (the server's proposal to start
//   with, the last closing under it) and the notes beside the
//   automatic-close notice; "abrir_caixa" opens the shift and closes the
//   route with it.
// - "/cash-flow/register/close": the counted cash, framed in orange, and the
//   notes beside the shift's figures; "fechar_caixa" asks for confirmation
//   and closes. The result screen then takes its place, and the register
//   screen gets the closed shift as this route's result.
class CashRegisterShiftScreen : public QWidget {
  Q_OBJECT

 public:
  using Mode = CashRegisterShiftFormProvider::Mode;

  // Starts loading at once.
  CashRegisterShiftScreen(Mode mode, CashRegisterScreenDeps deps, QWidget* parent = nullptr);

  Mode mode() const { return provider_->mode(); }
  CashRegisterShiftFormProvider& provider() const { return *provider_; }
  ListPages* views() const { return stack_; }
  SimpleSkeleton* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return error_; }
  QWidget* formView() const { return form_; }
  InputApp* amountField() const { return amount_; }
  InputApp* notesField() const { return notes_; }
  // open: shown only with both the last closing's amount and time.
  QLabel* lastClosing() const { return lastClosing_; }
  // "abrir_caixa" or "fechar_caixa".
  ButtonApp* actionButton() const { return action_; }
  TwoBlockColumns* columns() const { return columns_; }

 private:
  QWidget* amountCard();
  QWidget* sideBlock();
  void ended(std::optional<CashRegister> shift);
  void refresh();

  CashRegisterScreenDeps deps_;
  CashRegisterShiftFormProvider* provider_{};
  ListPages* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  QScrollArea* form_{};
  TwoBlockColumns* columns_{};
  InputApp* amount_{};
  InputApp* notes_{};
  QLabel* lastClosing_{};
  FormFrame* frame_{};
  ButtonApp* action_{};
  // close: where the shift's figures go once loaded.
  QWidget* summaryBlock_{};
  bool summaryShown_{false};
  HolderLink holderLink_;
};

}  // namespace zunaro
