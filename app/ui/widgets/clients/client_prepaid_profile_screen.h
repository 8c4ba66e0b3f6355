#pragma once

#include <QList>
#include <QVariant>

#include "widgets/clients/client_profile_frame.h"
#include "widgets/kit/holder_link.h"

class QPushButton;
class QVBoxLayout;

namespace zunaro {

class AppScope;
class ClientPrepaidProfileScreenProvider;
class PrepaidBalanceCard;
class PrepaidMovementTile;

// The route "/clients/prepaid-profile": the balance with the top-up and
// debit buttons and the missing-method warning, beside (900 px and wider)
// or above the last movements with the link to the statement.
// The movements are not on RecordListBody: they are the last dozen, not
// paged, in a card of a page that scrolls as a whole; the paged list is the
// statement screen's, which is.
class ClientPrepaidProfileScreen : public ClientProfileFrame {
  Q_OBJECT

 public:
  ClientPrepaidProfileScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  // The screen takes the holder over.
  ClientPrepaidProfileScreen(ClientPrepaidProfileScreenProvider* provider, ToolbarDeps toolbar,
                             QWidget* parent = nullptr);
  ~ClientPrepaidProfileScreen() override;

  ClientPrepaidProfileScreenProvider& provider() const { return *provider_; }
  PrepaidBalanceCard* balanceCard() const { return card_; }
  QPushButton* depositButton() const { return deposit_; }
  QWidget* missingMethodWarning() const { return warning_; }
  const QList<PrepaidMovementTile*>& tiles() const { return tiles_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void placePanes();

  ClientPrepaidProfileScreenProvider* provider_{};
  QWidget* content_{};
  QWidget* summary_{};
  QWidget* statementPane_{};
  PrepaidBalanceCard* card_{};
  QPushButton* deposit_{};
  QPushButton* debit_{};
  QPushButton* statement_{};
  QWidget* warning_{};
  QVBoxLayout* tilesLayout_{};
  QWidget* noMovements_{};
  QList<PrepaidMovementTile*> tiles_;
  bool wide_{false};
  HolderLink holderLink_;
};

}  // namespace zunaro
