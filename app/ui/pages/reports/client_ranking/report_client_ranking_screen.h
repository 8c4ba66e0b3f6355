#pragma once

#include <QList>
#include <QStringList>

#include <functional>

#include "pages/reports/report_page.h"
#include "widgets/clients/client_filter_widget.h"

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class ReportCardListClientRanking;
class ReportClientRankingScreenProvider;
class ReportPaintedList;

// The client ranking (route "/reports/clientRanking"): the period (at most
// six months) and the clients, then per client its total value and orders,
// and the server's totals row. A client's name opens its profile.
class ReportClientRankingScreen : public ReportPageOf<ReportClientRankingScreenProvider> {
  Q_OBJECT

 public:
  explicit ReportClientRankingScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportClientRankingScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                            std::function<ClientListDeps()> clientDeps, QWidget* parent = nullptr);

  ClientFilterWidget* clients() const { return clients_; }
  // The rows as painted, and the texts of one of them.
  ReportPaintedList* rowList() const { return list_; }
  QStringList rowTexts(int index) const;
  // Where a click opens the row's client (its name), in the list.
  QPoint namePoint(int index) const;
  ReportCardListClientRanking* totalsCard() const { return totals_; }

 protected:
  void refreshContent() override;

 private:
  ClientFilterWidget* clients_{};
  ReportPaintedList* list_{};
  ReportCardListClientRanking* totals_{};
};

}  // namespace zunaro
