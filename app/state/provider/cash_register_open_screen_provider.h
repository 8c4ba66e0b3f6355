#pragma once

#include <QCoroTask>
#include <QVariant>

#include <functional>
#include <optional>

#include "models/cash_register.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// Opening a shift: the server's proposal first (the fund it suggests, the
// last closing), then the fund as typed and the notes. A shift opened
// closes the screen with it; a conflict (a shift already open) closes the
// screen without one and then shows the server's errors.
class CashRegisterOpenScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // `close` closes the screen with its result (a CashRegister, or nothing).
  // Starts loading the context at once.
  CashRegisterOpenScreenProvider(Api* api, Feedback* feedback,
                                 std::function<void(const QVariant&)> close,
                                 QObject* parent = nullptr);

  const std::optional<CashRegisterOpeningContext>& openingContext() const { return context_; }
  TextEditingController& amountController() { return amount_; }
  TextEditingController& notesController() { return notes_; }
  FocusNode& notesFocusNode() { return notesFocus_; }
  bool isSaving() const { return isSaving_; }
  const std::optional<QString>& amountError() const { return amountError_; }

  // The error page's retry.
  [[nodiscard]] QCoro::Task<void> retry();
  // Checks the fund and opens the shift; nothing while one is being opened.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  [[nodiscard]] QCoro::Task<void> _loadContext();

  Api* api_{};
  Feedback* feedback_{};
  std::function<void(const QVariant&)> close_;
  std::optional<CashRegisterOpeningContext> context_;
  TextEditingController amount_;
  TextEditingController notes_;
  FocusNode notesFocus_;
  bool isSaving_{false};
  std::optional<QString> amountError_;
};

}  // namespace zunaro
