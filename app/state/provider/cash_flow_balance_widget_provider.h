#pragma once

#include <QString>

#include <QCoroTask>

#include "models/cash_register.h"
#include "provider/notifier_default.h"
#include "utils/clock.h"

namespace zunaro {

class Api;
class Feedback;

// The cash-fund popup's state: the fund's balance as last read and when it
// was read ("dd/MM/yyyy HH:mm" by the clock given). It loads once when made
// and again only through the error page's retry.
class CashFlowBalanceWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Starts loading at once.
  CashFlowBalanceWidgetProvider(Api* api, Feedback* feedback, Clock clock = {},
                                QObject* parent = nullptr);

  const CashFund& fund() const { return fund_; }
  const QString& loadedAt() const { return loadedAt_; }

  [[nodiscard]] QCoro::Task<void> loadFund();

 private:
  Api* api_{};
  Clock clock_;
  CashFund fund_;
  QString loadedAt_;
};

}  // namespace zunaro
