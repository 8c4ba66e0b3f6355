#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include "models/client.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace zunaro {

class AppScope;
class PrepaidBalancesListScreenProvider;
class RecordListBody;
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
  const QList<QWidget*>& rows() const;
  // The page stack: skeleton, error, empty, rows.
  QStackedWidget* body() const;
  RecordListBody* listBody() const { return body_; }

 private:
  void showTotals();

  PrepaidBalancesListScreenProvider* provider_{};
  SearchBoxProvider* searchProvider_{};
  SearchBox* search_{};
  QWidget* totals_{};
  QLabel* totalsBalance_{};
  QLabel* totalsCount_{};
  RecordListBody* body_{};
};

}  // namespace zunaro
