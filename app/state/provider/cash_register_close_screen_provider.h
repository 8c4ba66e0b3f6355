#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/cash_register.h"
#include "models/cash_register_summary.h"
#include "provider/notifier_default.h"
#include "service/api/api_reply.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// Closing the open shift: its figures to count against, the counted cash
// (empty at first: nothing is proposed) and the notes; a confirmation, then
// the closing. A closed shift goes to `closed`; a success without one
// closes the screen with nothing (`closed` with none).
//
// A closing whose reply is lost may have been applied: the current shift is
// read again, and when it is closed the closing result (the server's
// figures) is shown as after a success. While that read has not answered,
// a press reads again instead of sending a second closing.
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
  // A lost reply has not been settled by a read of the current shift yet.
  bool mustReadBack() const { return mustReadBack_; }

  // The error page's retry.
  [[nodiscard]] QCoro::Task<void> retry();
  // Checks the counted cash, asks for confirmation, then closes with the
  // amount checked before the question.
  [[nodiscard]] QCoro::Task<void> confirmClose();

 private:
  [[nodiscard]] QCoro::Task<void> _loadSummary();
  [[nodiscard]] QCoro::Task<void> _save(double countedAmount);
  // After a lost reply: is the shift still open?
  [[nodiscard]] QCoro::Task<void> readBack();

  Api* api_{};
  Feedback* feedback_{};
  std::function<void(std::optional<CashRegister>)> closed_;
  std::optional<CashRegisterSummary> summary_;
  TextEditingController amount_;
  TextEditingController notes_;
  FocusNode amountFocus_;
  FocusNode notesFocus_;
  bool isSaving_{false};
  bool mustReadBack_{false};
  // The failure of the lost reply, told when the shift turns out open.
  std::optional<ApiError> lostReply_;
  // The shift being closed, as the summary named it (0: not named).
  qint64 shiftId_{0};
  std::optional<QString> amountError_;
};

}  // namespace zunaro
