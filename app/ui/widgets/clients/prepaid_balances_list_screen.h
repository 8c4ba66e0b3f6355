#pragma once

#include "models/client.h"
#include "provider/prepaid_balances_list_screen_provider.h"
#include "widgets/clients/client_search_list.h"

namespace zunaro {

class AppScope;

// A client holding a prepaid balance: the name, the phone, the balance in
// green and a chevron; a tap opens the client's prepaid profile.
class PrepaidClientTile : public ClientSearchTile {
  Q_OBJECT

 public:
  explicit PrepaidClientTile(const Client& client, QWidget* parent = nullptr);
};

// The route "/clients/prepaid-balances": the search by name, the totals
// card (while the count is above 0) and the clients page by page.
class PrepaidBalancesListScreen
    : public HeldClientSearchList<PrepaidBalancesListScreenProvider, PrepaidClientTile> {
  Q_OBJECT

 public:
  explicit PrepaidBalancesListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  PrepaidBalancesListScreen(PrepaidBalancesListScreenProvider* provider, ToolbarDeps toolbar,
                            QWidget* parent = nullptr);
  ~PrepaidBalancesListScreen() override;

  QWidget* totalsCard() const { return totals_; }
  QLabel* totalsBalance() const { return totalsBalance_; }
  QLabel* totalsCount() const { return totalsCount_; }

 private:
  void showTotals();

  QWidget* totals_{};
  QLabel* totalsBalance_{};
  QLabel* totalsCount_{};
};

}  // namespace zunaro
