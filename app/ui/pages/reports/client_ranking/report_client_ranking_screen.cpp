/*
 * Shows the clients ranked by value as a painted list with a totals card below it. The provider
 * holds the rows; the list gets only their number and asks for each row by index when it paints or
 * is clicked. A search fills the provider, and refreshContent then passes the new count and totals
 * to the widgets.
 */
#include "pages/reports/client_ranking/report_client_ranking_screen.h"

#include <QPainter>

#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/report_painted_list.h"
#include "provider/reports/report_client_ranking_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/reports/report_card_list_client_ranking.h"

namespace zunaro {

// The client dependencies are built only when the function is called, and it holds the scope by
// reference, so the scope must outlive its use.
ReportClientRankingScreen::ReportClientRankingScreen(AppScope& scope, QWidget* parent)
    : ReportClientRankingScreen(
          scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
          [&scope] { return clientListDepsFrom(scope); }, parent) {}

ReportClientRankingScreen::ReportClientRankingScreen(Api& api, Feedback* feedback,
                                                     ToolbarDeps toolbar,
                                                     std::function<ClientListDeps()> clientDeps,
                                                     QWidget* parent)
    : ReportPageOf(Translations::tr("ranking_clientes"), toolbar,
                   new ReportClientRankingScreenProvider(api, feedback), parent) {
  setObjectName(QStringLiteral("reportClientRankingScreen"));
  addPeriodFilter(periodOf(provider_), feedback);

  clients_ = makeClientFilter(provider_, std::move(clientDeps), Translations::tr("clientes"), true);
  filterLayout()->addWidget(clients_);
  addSearchButton([this] { provider_->search(); });

  addColumnHeadings({{Translations::tr("cliente"), Qt::AlignLeft, 3},
                     {Translations::tr("valor_total_abreviado"), Qt::AlignRight, 2}});
  // The callback captures this and reads list_ when it paints, by which time the assignment has
  // been made. The index must lie within the provider's current rows.
  list_ = addRowList(ReportCardListClientRanking::rowHeight(), [this](QPainter& painter,
                                                                      const QRect& box, int index) {
    ReportCardListClientRanking::paintRow(painter, box, provider_->rows().at(index), false,
                                          list_->devicePixelRatioF());
  });
  // A click counts only if the row has a profile to open and the point, measured from the row's
  // corner, falls on the name.
  list_->clickable = [this](int index, const QPoint& inRow) {
    return ReportClientRankingScreenProvider::opensProfile(provider_->rows().at(index), false) &&
           ReportCardListClientRanking::nameArea(list_->width()).contains(inRow);
  };
  list_->onClick = [this](int index, const QPoint&) {
    provider_->openClient(provider_->rows().at(index));
  };
  // The keyboard has no click point, so only the profile test applies.
  list_->keyOpens = [this](int index) {
    return ReportClientRankingScreenProvider::opensProfile(provider_->rows().at(index), false);
  };
  totals_ = new ReportCardListClientRanking(provider_->totals(), true, content());
  contentLayout()->addWidget(totals_);

  // Bound last because refreshContent uses list_ and totals_ without checking them.
  bindPagedReport(provider_);
}

QStringList ReportClientRankingScreen::rowTexts(int index) const {
  return ReportCardListClientRanking::textsFor(provider_->rows().at(index));
}

QPoint ReportClientRankingScreen::namePoint(int index) const {
  const QRect name = ReportCardListClientRanking::nameArea(list_->width());
  // Moves a point in the name area from row to list coordinates, 8 pixels in from the left and
  // halfway down. With a name area starting at x 12 and centred on y 20, a row at (0, 100) gives
  // (20, 120).
  return list_->rowRect(index).topLeft() + QPoint(name.left() + 8, name.center().y());
}

void ReportClientRankingScreen::refreshContent() {
  list_->showRows(int(provider_->rows().size()), provider_->rowsGeneration());
  totals_->setRow(provider_->totals());
}

}  // namespace zunaro
