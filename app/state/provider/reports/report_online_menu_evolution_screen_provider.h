#pragma once

#include <QCoroTask>

#include <optional>

#include "models/online_menu_insights.h"
#include "provider/reports/report_provider.h"

namespace zunaro {

// The online menu's last twelve months as the server chooses them: the
// request carries no period (an empty map). The route starts the first load
// (startLoading) as it creates the holder.
class ReportOnlineMenuEvolutionScreenProvider : public ReportProvider {
  Q_OBJECT

 public:
  ReportOnlineMenuEvolutionScreenProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  static ReportPolicy policyOf();

  const std::optional<OnlineMenuEvolution>& report() const { return report_; }
  // Changes whenever a reply replaces the report.
  quint64 reportGeneration() const { return reportGeneration_; }
  // A report with figures to show (not none, not empty).
  bool hasFigures() const { return report_ && !report_->isEmpty(); }

  // The route, the refresh action, F5 and the retry button. A load started
  // while one runs supersedes it: only the newest answer is applied.
  void getReport();
  [[nodiscard]] QCoro::Task<bool> getReportAndWait();

 private:
  void apply(const Json& reply);

  std::optional<OnlineMenuEvolution> report_;
  quint64 reportGeneration_{0};
};

}  // namespace zunaro
