#pragma once

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include "models/category.h"
#include "models/payment_method.h"
#include "provider/reports/report_provider.h"
#include "utils/enum/order_status_enum.h"

namespace zunaro {

class AuthProvider;

// The six money figures of the profit margin and whether the online fees
// are still waiting to be reconciled.
struct ProfitMarginFigures {
  double grossValue{};
  double profit{};
  double costs{};
  double taxes{};
  double service{};
  double discount{};
  bool hasPendingOnlineFees{false};

  // From a `totals` map: decimals 0 when unreadable, the flag true only
  // for 1, true, "true" and "1".
  static ProfitMarginFigures fromMap(const Json& totals);
};

// The profit margin (reports/profit-margin): the server's figures for the
// period, status (closed at first), payment methods and categories. A
// search zeroes the figures before the period is checked.
class ReportProfitMarginScreenProvider : public OneShotReportProvider {
  Q_OBJECT

 public:
  // `auth`: the session whose configuration names the service charge.
  ReportProfitMarginScreenProvider(Api& api, Feedback* feedback, AuthProvider* auth,
                                   QObject* parent = nullptr);

  static ReportPolicy policyOf();

  const ProfitMarginFigures& figures() const { return figures_; }
  // The company's name for its service charge; empty without one.
  QString serviceTitle() const;

  [[nodiscard]] QCoro::Task<bool> getReportAndWait() override;
  // The formula alert: tr("formula_de_calculo") over
  // tr("explicacao_formula_lucro"), aligned to the start of the line.
  void alertHelp();

 private:
  void apply(const Json& reply) override;

  QPointer<AuthProvider> auth_;
  ProfitMarginFigures figures_;
};

}  // namespace zunaro
