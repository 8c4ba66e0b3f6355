#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

#include "provider/client_prepaid_statement_screen_provider.h"
#include "widgets/clients/prepaid_movement_tile.h"
#include "widgets/kit/record_list_screen.h"

namespace zunaro {

class AppScope;
class PrepaidBalanceCard;

// The route "/clients/prepaid-statement": the balance card and every
// movement, page by page; a movement of an order opens it read-only.
class ClientPrepaidStatementScreen
    : public RecordListScreen<ClientPrepaidStatementScreenProvider, PrepaidMovementTile> {
  Q_OBJECT

 public:
  ClientPrepaidStatementScreen(AppScope& scope, const QVariant& arguments,
                               QWidget* parent = nullptr);
  // The screen takes the holder over.
  ClientPrepaidStatementScreen(ClientPrepaidStatementScreenProvider* provider, ToolbarDeps toolbar,
                               QWidget* parent = nullptr);

  PrepaidBalanceCard* balanceCard() const { return card_; }

 private:
  PrepaidBalanceCard* card_{};
};

}  // namespace zunaro
