#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include "models/client.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class AppScope;
class PrepaidBalancesListScreenProvider;
class SearchBox;
class SearchBoxProvider;

// A client holding a prepaid balance: the name, the phone, the balance in
// green and a chevron; a tap opens the client's prepaid profile.
class PrepaidClientTile : public QFrame {
  Q_OBJECT

 public:
  explicit PrepaidClientTile(const Client& client, QWidget* parent = nullptr);
  const Client& client() const { return client_; }

 Q_SIGNALS:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Client client_;
};

// The route "/clients/prepaid-balances": the search by name, the totals
// card (while the count is above 0) and the clients page by page.
class PrepaidBalancesListScreen : public QWidget {
  Q_OBJECT

 public:
  explicit PrepaidBalancesListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  PrepaidBalancesListScreen(PrepaidBalancesListScreenProvider* provider, ToolbarDeps toolbar,
                            QWidget* parent = nullptr);
  ~PrepaidBalancesListScreen() override;

  PrepaidBalancesListScreenProvider& provider() const { return *provider_; }
  SearchBox* searchBox() const { return search_; }
  QLineEdit* searchField() const;
  QWidget* totalsCard() const { return totals_; }
  QLabel* totalsBalance() const { return totalsBalance_; }
  QLabel* totalsCount() const { return totalsCount_; }
  const QList<PrepaidClientTile*>& rows() const { return rows_; }
  QStackedWidget* body() const { return stack_; }

 private:
  void refresh();

  PrepaidBalancesListScreenProvider* provider_{};
  SearchBoxProvider* searchProvider_{};
  SearchBox* search_{};
  QWidget* totals_{};
  QLabel* totalsBalance_{};
  QLabel* totalsCount_{};
  QStackedWidget* stack_{};
  QWidget* skeleton_{};
  QWidget* error_{};
  QWidget* empty_{};
  QScrollArea* scroll_{};
  QVBoxLayout* listLayout_{};
  QWidget* loadingMore_{};
  QList<PrepaidClientTile*> rows_;
};

}  // namespace zunaro
