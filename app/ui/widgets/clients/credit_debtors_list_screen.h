#pragma once

#include <QFrame>
#include <QWidget>

#include "models/client.h"
#include "widgets/kit/toolbar_app.h"

class QLineEdit;

namespace zunaro {

class Api;
class AppScope;
class CreditDebtorsListScreenProvider;
class Feedback;
class RecordListBody;
class SearchBox;
class SearchBoxProvider;

// A client who owes on credit: the name, the phone when there is one, the
// count of unpaid credit orders and a forward arrow; a tap anywhere opens
// the client's credit profile.
class CreditDebtorCard : public QFrame {
  Q_OBJECT

 public:
  explicit CreditDebtorCard(const Client& client, QWidget* parent = nullptr);
  const Client& client() const { return client_; }

 Q_SIGNALS:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Client client_;
};

// The route "/clients/credit-debtors": the search by name and the debtors
// page by page.
class CreditDebtorsListScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CreditDebtorsListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  CreditDebtorsListScreen(CreditDebtorsListScreenProvider* provider, ToolbarDeps toolbar,
                          QWidget* parent = nullptr);
  ~CreditDebtorsListScreen() override;

  CreditDebtorsListScreenProvider& provider() const { return *provider_; }
  SearchBox* searchBox() const { return search_; }
  QLineEdit* searchField() const;
  const QList<QWidget*>& rows() const;
  RecordListBody* body() const { return body_; }

 private:
  CreditDebtorsListScreenProvider* provider_{};
  SearchBoxProvider* searchProvider_{};
  SearchBox* search_{};
  RecordListBody* body_{};
};

}  // namespace zunaro
