#pragma once

#include <vector>

#include "models/client.h"
#include "models/report_best_seller.h"
#include "provider/reports/paged_report_provider.h"

namespace zunaro {

// The client ranking: clients by what they bought in a period of at most
// six months, 45 to a page, with the server's totals row (the reply's
// top-level `extras`).
class ReportClientRankingScreenProvider : public PagedReportProvider<ReportClientRanking> {
 public:
  ReportClientRankingScreenProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  static ReportPolicy policyOf();
  // The client's name, or tr("cliente_sem_nome") when it is blank.
  static QString displayName(const ReportClientRanking& row);
  // Whether the row opens the client's profile: not the totals row, and a
  // client id.
  static bool opensProfile(const ReportClientRanking& row, bool isTotals);
  // "clients/profile" with {clientUuid} for a row with a client id.
  void openClient(const ReportClientRanking& row);

 protected:
  ReportClientRanking freshTotals() const override;
  ReportClientRanking totalsFrom(const Json& map) const override;
};

}  // namespace zunaro
