#pragma once

#include <QCoroTask>

#include <optional>

#include "models/online_menu_insights.h"
#include "provider/reports/report_provider.h"

namespace zunaro {

// The online menu's last twelve months as the server chooses them: the
// request carries no period (an empty map). The route starts the first load
// (startLoading) as it creates the holder.
class ReportOnlineMenuEvolutionScreenProvider : public RecordReportProvider<OnlineMenuEvolution> {
  Q_OBJECT

 public:
  ReportOnlineMenuEvolutionScreenProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  static ReportPolicy policyOf();

  // A report with figures to show (not none, not empty).
  bool hasFigures() const { return report() && !report()->isEmpty(); }

  // The route, the refresh action, F5 and the retry button. A load started
  // while one runs supersedes it: only the newest answer is applied.
  [[nodiscard]] QCoro::Task<bool> getReportAndWait() override;
};

}  // namespace zunaro
