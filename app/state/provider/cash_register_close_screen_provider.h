#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/cash_register.h"
#include "models/cash_register_summary.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// Closing the open shift: its figures to count against, the counted cash
// (empty at first: nothing is proposed) and the notes; a confirmation, then
// the closing. A closed shift goes to `closed`; a success without one
// closes the screen with nothing (`closed` with none).
class CashRegisterCloseScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Starts loading the summary at once.
  CashRegisterCloseScreenProvider(Api* api, Feedback* feedback,
                                  std::function<void(std::optional<CashRegister>)> closed,
                                  QObject* parent = nullptr);

  const std::optional<CashRegisterSummary>& summary() const { return summary_; }
  TextEditingController& amountController() { return amount_; }
  TextEditingController& notesController() { return notes_; }
  FocusNode& amountFocusNode() { return amountFocus_; }
  FocusNode& notesFocusNode() { return notesFocus_; }
  bool isSaving() const { return isSaving_; }
  const std::optional<QString>& amountError() const { return amountError_; }

  // The error page's retry.
  [[nodiscard]] QCoro::Task<void> retry();
  // Checks the counted cash, asks for confirmation, then closes with the
  // amount checked before the question.
  [[nodiscard]] QCoro::Task<void> confirmClose();

 private:
  [[nodiscard]] QCoro::Task<void> _loadSummary();
  [[nodiscard]] QCoro::Task<void> _save(double countedAmount);

  Api* api_{};
  Feedback* feedback_{};
  std::function<void(std::optional<CashRegister>)> closed_;
  std::optional<CashRegisterSummary> summary_;
  TextEditingController amount_;
  TextEditingController notes_;
  FocusNode amountFocus_;
  FocusNode notesFocus_;
  bool isSaving_{false};
  std::optional<QString> amountError_;
};

}  // namespace zunaro
