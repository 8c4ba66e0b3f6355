#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <variant>

#include "pages/cash_register/cash_flow_balance_widget.h"
#include "singleton/alerts.h"

class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace zunaro {

class AppScope;
class AuthProvider;
class Feedback;
class NavigationService;
class OrderWebSocketHandler;
class ReverbService;
class SideMenuConnectionIndicator;
class SideMenuRow;
class UpdateProvider;

// What the side menu reads and calls. Null members are tolerated: the entry
// or indicator that needs one then does nothing.
struct SideMenuDeps {
  AuthProvider* auth{};             // the entries follow its user
  ReverbService* channel{};         // the indicator follows its state
  OrderWebSocketHandler* orders{};  // isConnected() and reconnect()
  UpdateProvider* updates{};        // the changelog of the version line
  NavigationService* navigation{};  // entries with a route push it here
  Feedback* feedback{};             // the reconnect toast
  MenuCardDeps menuCard{};          // the online-menu card and the delivery link's card
  // What the cash-fund popup reads the fund with.
  CashFundPopupDeps cashFund{};
  // The cash-fund popup; empty: alertBalance() with `cashFund`.
  std::function<void(QWidget* context)> alertBalance;
  // The delivery-link dialog; empty: shareDeliveryLinkModal() for `menuCard`.
  std::function<void(QWidget* context)> shareDeliveryLink;
  // Run after every group toggle.
  std::function<void()> onGroupToggled;

  // Everything from the scope's holders and services.
  static SideMenuDeps fromScope(AppScope& scope);
};

// The dashboard's left panel: a search field, the screens the signed-in user
// may open (grouped where they belong together) and the live-event
// connection, which also offers a manual reconnect. The list is rebuilt when
// the session changes or the search text does; the indicator follows the
// channel.
class SideMenuWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 280;
  static constexpr QRgb kBackground = 0xFF263238;

  explicit SideMenuWidget(SideMenuDeps deps, QWidget* parent = nullptr);
  ~SideMenuWidget() override;

  // The input trimmed and lower-cased.
  QString searchText() const { return searchText_; }
  QLineEdit* searchField() const { return search_; }
  QAction* clearAction() const { return clear_; }
  // The rows listed now, top to bottom.
  QList<SideMenuRow*> rows() const { return rows_; }
  QLabel* noResultsLabel() const { return noResults_; }
  SideMenuConnectionIndicator* indicator() const { return indicator_; }

 private:
  struct Leaf {
    Leaf(QString icon, QString label, QString route, bool isNew = false)
        : icon(std::move(icon)), label(std::move(label)), route(std::move(route)), isNew(isNew) {}
    Leaf(QString icon, QString label, std::function<void()> action)
        : icon(std::move(icon)), label(std::move(label)), action(std::move(action)) {}
    QString icon;
    QString label;
    QString route;                 // empty when it has an action
    std::function<void()> action;  // wins over the route
    bool isNew{false};
  };
  struct Group {
    QString id;
    QString icon;
    QString label;
    QList<Leaf> leaves;
    bool isNew{false};
  };
  using Entry = std::variant<Leaf, Group>;

  QList<Entry> entries() const;
  bool allows(const QString& alias) const;
  bool matches(const QString& text) const;
  void setSearchInput(const QString& input);
  void rebuild();
  void refreshIndicator();
  void runLeaf(const Leaf& leaf);
  void toggleGroup(const QString& id);
  void openRoute(const QString& route);
  void openVersion();
  void reconnect();

  SideMenuDeps deps_;
  QString searchText_;
  QHash<QString, bool> expanded_;  // every group starts collapsed

  QLineEdit* search_{};
  QAction* clear_{};
  QScrollArea* scroll_{};
  QWidget* listHost_{};
  QVBoxLayout* list_{};
  QLabel* noResults_{};
  QList<SideMenuRow*> rows_;
  SideMenuConnectionIndicator* indicator_{};
};

}  // namespace zunaro
