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

// The till's two forms: opening a shift and closing the open one. Both load
// what the server says first, then take an amount and notes and send them
// once; they differ in what they load, what the amount means and what a
// reply settles.
//
// - open: the server's proposal (the fund it suggests, the last closing);
//   the fund as typed. A shift opened ends the form with it; a conflict (a
//   shift already open) ends it without one and then shows the server's
//   errors.
// - close: the open shift's figures to count against; the counted cash
//   (empty at first: nothing is proposed), then a confirmation. A closed
//   shift ends the form with it; a success without one ends it with none.
//
// A reply that is lost may have been applied: the current shift is read
// again, and when it shows the change the form ends as after a success.
// While that read has not answered, a press reads again instead of sending
// the same change twice.
class CashRegisterShiftFormProvider : public NotifierDefault {
  Q_OBJECT

 public:
  enum class Mode { open, close };
  using Done = std::function<void(std::optional<CashRegister>)>;

  // `done` ends the form with the shift opened or closed, or with none.
  // Starts loading at once.
  CashRegisterShiftFormProvider(Mode mode, Api* api, Feedback* feedback, Done done,
                                QObject* parent = nullptr);

  Mode mode() const { return mode_; }
  // open: the server's proposal.
  const std::optional<CashRegisterOpeningContext>& openingContext() const { return context_; }
  // close: the open shift's figures.
  const std::optional<CashRegisterSummary>& summary() const { return summary_; }
  // Whether what the form stands on has loaded.
  bool hasLoaded() const {
    return mode_ == Mode::open ? context_.has_value() : summary_.has_value();
  }
  OptionalErrorField& amount() { return amount_; }
  OptionalErrorField& notes() { return notes_; }
  bool isSaving() const { return isSaving_; }
  // A lost reply has not been settled by a read of the current shift yet.
  bool mustReadBack() const { return mustReadBack_; }

  // The error page's retry.
  [[nodiscard]] QCoro::Task<void> retry();
  // Checks the amount and sends it (closing asks first); nothing while one
  // is being sent.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  [[nodiscard]] QCoro::Task<void> load();
  // The amount typed, or none after showing why it cannot be sent.
  std::optional<double> checkedAmount();
  [[nodiscard]] QCoro::Task<void> send(double amount);
  // After a lost reply: has the change been applied?
  [[nodiscard]] QCoro::Task<void> readBack();
  void succeeded(std::optional<CashRegister> shift);

  Mode mode_;
  Api* api_{};
  Feedback* feedback_{};
  Done done_;
  std::optional<CashRegisterOpeningContext> context_;
  std::optional<CashRegisterSummary> summary_;
  OptionalErrorField amount_;
  OptionalErrorField notes_;
  bool isSaving_{false};
  bool mustReadBack_{false};
  // The failure of the lost reply, told when the change turns out not made.
  std::optional<ApiError> lostReply_;
  // close: the shift being closed, as the summary named it (0: not named).
  qint64 shiftId_{0};
};

}  // namespace zunaro
