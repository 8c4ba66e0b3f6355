#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

#include "widgets/kit/holder_link.h"
#include "widgets/kit/toolbar_app.h"

class QScrollArea;

namespace zunaro {

class AppScope;
class ClientPrepaidStatementScreenProvider;
class PrepaidBalanceCard;
class RecordListBody;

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
  const QList<QWidget*>& tiles() const;
  RecordListBody* body() const { return body_; }
  QScrollArea* scrollArea() const;

 private:
  ClientPrepaidStatementScreenProvider* provider_{};
  PrepaidBalanceCard* card_{};
  RecordListBody* body_{};
  // Where tiles are made: a tile made elsewhere and moved in resolves its
  // fonts and style sheets twice.
  QWidget* rowsParent_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
