#pragma once

#include <QCoroTask>

#include <optional>

#include "models/cash_register.h"
#include "models/cash_register_summary.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Api;
class Feedback;

// One closed shift seen again: its figures asked for by id. `register_` is
// the shift the history handed over and is never replaced; `cashRegister`
// is the one shown, replaced by the shift the server sends with the
// figures.
class CashRegisterHistoryDetailScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Starts the one load at once.
  CashRegisterHistoryDetailScreenProvider(Api* api, Feedback* feedback, CashRegister shift,
                                          QObject* parent = nullptr);

  const CashRegister& registerShift() const { return register_; }
  const CashRegister& cashRegister() const { return cashRegister_; }
  const std::optional<CashRegisterSummary>& summary() const { return summary_; }

  // The error page's retry.
  [[nodiscard]] QCoro::Task<void> retry();

 private:
  [[nodiscard]] QCoro::Task<void> _loadDetails();

  Api* api_{};
  Feedback* feedback_{};
  const CashRegister register_;
  CashRegister cashRegister_;
  std::optional<CashRegisterSummary> summary_;
};

}  // namespace zunaro
