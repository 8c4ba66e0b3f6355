#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

#include "widgets/kit/toolbar_app.h"

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class AppScope;
class ClientPrepaidStatementScreenProvider;
class PrepaidBalanceCard;
class PrepaidMovementTile;

// The route "/clients/prepaid-statement": the balance card and every
// movement, page by page; a movement of an order opens it read-only.
class ClientPrepaidStatementScreen : public QWidget {
  Q_OBJECT

 public:
  ClientPrepaidStatementScreen(AppScope& scope, const QVariant& arguments,
                               QWidget* parent = nullptr);
  // The screen takes the holder over.
  ClientPrepaidStatementScreen(ClientPrepaidStatementScreenProvider* provider, ToolbarDeps toolbar,
                               QWidget* parent = nullptr);
  ~ClientPrepaidStatementScreen() override;

  ClientPrepaidStatementScreenProvider& provider() const { return *provider_; }
  PrepaidBalanceCard* balanceCard() const { return card_; }
  const QList<PrepaidMovementTile*>& tiles() const { return tiles_; }
  QStackedWidget* body() const { return stack_; }
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  void refresh();

  ClientPrepaidStatementScreenProvider* provider_{};
  PrepaidBalanceCard* card_{};
  QStackedWidget* stack_{};
  QWidget* skeleton_{};
  QWidget* error_{};
  QWidget* empty_{};
  QScrollArea* scroll_{};
  QVBoxLayout* listLayout_{};
  QWidget* loadingMore_{};
  QList<PrepaidMovementTile*> tiles_;
  // The first movement shown: another one means page 1 was read again.
  QString firstKey_;
};

}  // namespace zunaro
