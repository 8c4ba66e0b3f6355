#pragma once

#include "models/client.h"
#include "provider/credit_debtors_list_screen_provider.h"
#include "widgets/clients/client_search_list.h"

namespace zunaro {

class AppScope;

// A client who owes on credit: the name, the phone when there is one, the
// count of unpaid credit orders and a forward arrow; a tap anywhere opens
// the client's credit profile.
class CreditDebtorCard : public ClientSearchTile {
  Q_OBJECT

 public:
  explicit CreditDebtorCard(const Client& client, QWidget* parent = nullptr);
};

// The route "/clients/credit-debtors": the search by name and the debtors
// page by page.
class CreditDebtorsListScreen
    : public HeldClientSearchList<CreditDebtorsListScreenProvider, CreditDebtorCard> {
  Q_OBJECT

 public:
  explicit CreditDebtorsListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  CreditDebtorsListScreen(CreditDebtorsListScreenProvider* provider, ToolbarDeps toolbar,
                          QWidget* parent = nullptr);
  ~CreditDebtorsListScreen() override;
};

}  // namespace zunaro
