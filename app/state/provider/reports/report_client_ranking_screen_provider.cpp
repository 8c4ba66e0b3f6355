/*
 * Supplies the client ranking's specifics to PagedReportProvider: the policy and service call at
 * construction, and the totals row through two overrides. The static helpers decide how a row is
 * named and whether it leads to a profile. openClient() applies the same test again before it
 * navigates.
 */
#include "provider/reports/report_client_ranking_screen_provider.h"

#include <QVariantMap>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ReportClientRankingScreenProvider::ReportClientRankingScreenProvider(Api& api, Feedback* feedback,
                                                                     QObject* parent)
    : PagedReportProvider(api, feedback, policyOf(), &ReportService::clientRanking, parent) {}

ReportPolicy ReportClientRankingScreenProvider::policyOf() {
  return {.rangeRule = ReportPolicy::RangeRule::SixMonths,
          .totals = ReportPolicy::TotalsSource::TopLevelExtras};
}

QString ReportClientRankingScreenProvider::displayName(const ReportClientRanking& row) {
  // Trimming serves the test only: a name of blanks counts as missing, while " Ana " is returned
  // with its blanks.
  if (row.clientName.trimmed().isEmpty()) {
    return Translations::tr(QStringLiteral("cliente_sem_nome"));
  }
  return row.clientName;
}

bool ReportClientRankingScreenProvider::opensProfile(const ReportClientRanking& row,
                                                     bool isTotals) {
  return !isTotals && !row.clientId.isEmpty();
}

void ReportClientRankingScreenProvider::openClient(const ReportClientRanking& row) {
  Feedback* out = feedback();
  // Passing false means that the caller must keep the totals row away; here only an empty client
  // id stops the row.
  if (!out || isDisposed() || !opensProfile(row, false)) return;
  QVariantMap arguments{{QStringLiteral("clientUuid"), row.clientId}};
  fireAndForget(out->openRoute(QStringLiteral("clients/profile"), arguments));
}

ReportClientRanking ReportClientRankingScreenProvider::freshTotals() const {
  ReportClientRanking row;
  row.clientName = Translations::tr(QStringLiteral("total"));
  return row;
}

ReportClientRanking ReportClientRankingScreenProvider::totalsFrom(const Json& map) const {
  ReportClientRanking row = ReportClientRanking::fromMap(map);
  // A name sent with the totals is kept; the translated label only fills an empty one.
  if (row.clientName.isEmpty()) row.clientName = Translations::tr(QStringLiteral("total"));
  return row;
}

}  // namespace zunaro
