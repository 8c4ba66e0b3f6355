#pragma once

#include <QCoroTask>
#include <QVariant>

#include <functional>
#include <optional>

#include "models/cash_register.h"
#include "provider/notifier_default.h"
#include "service/api/api_reply.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// Opening a shift: the server's proposal first (the fund it suggests, the
// last closing), then the fund as typed and the notes. A shift opened
// closes the screen with it; a conflict (a shift already open) closes the
// screen without one and then shows the server's errors.
//
// An opening whose reply is lost may have been applied: the current shift
// is read again, and when one is open the screen closes with it as after a
// success. While that read has not answered, a press reads again instead of
// sending a second opening.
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
  // A lost reply has not been settled by a read of the current shift yet.
  bool mustReadBack() const { return mustReadBack_; }

  // The error page's retry.
  [[nodiscard]] QCoro::Task<void> retry();
  // Checks the fund and opens the shift; nothing while one is being opened.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  [[nodiscard]] QCoro::Task<void> _loadContext();
  // After a lost reply: is a shift open now?
  [[nodiscard]] QCoro::Task<void> readBack();

  Api* api_{};
  Feedback* feedback_{};
  std::function<void(const QVariant&)> close_;
  std::optional<CashRegisterOpeningContext> context_;
  TextEditingController amount_;
  TextEditingController notes_;
  FocusNode notesFocus_;
  bool isSaving_{false};
  bool mustReadBack_{false};
  // The failure of the lost reply, told when no shift turns out open.
  std::optional<ApiError> lostReply_;
  std::optional<QString> amountError_;
};

}  // namespace zunaro
