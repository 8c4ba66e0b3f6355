#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/order.h"
#include "provider/order_line_session.h"
#include "widgets/order_view/modern_button.h"
#include "widgets/kit/toolbar_app.h"

class QHBoxLayout;
class QScrollArea;
class QShortcut;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class Api;
class AppScope;
class AuthProvider;
class AuditLogsTabProvider;
class Feedback;
class NotifierDefault;
class UrlLauncherPlugin;
class OfflineDataBanner;
class OrderItemsList;
class OrderSummaryReceiptCard;
class OrderViewPager;
class OrderViewScreenProvider;
class OrderViewTabBar;
class ToolbarApp;

// What the order view reads of the session: the permission check, the
// company's kitchen display switch, and who tells when either changes.
struct OrderViewSession {
  std::function<bool(const QString& alias)> can{};
  std::function<bool()> useKds{};
  NotifierDefault* notifier{};  // may be null
  // What the line cards read of the session; worked out from `can` and
  // `useKds` when unset.
  std::function<OrderLineSession()> lineSession{};
  Api* api{};  // the accept panel's request
  Feedback* feedback{};
  UrlLauncherPlugin* launcher{};  // the narrow page's store links
  // The signed-in session: the totals' service line, the payment dialogs'
  // company (may be null).
  const AuthProvider* auth{};
  ToolbarDeps toolbar{};  // what the top bar follows
};

// The route "/order": one order with its lines, its totals and what can be
// done with it. Everything shown is read from the holder and the session;
// every control calls an operation of the holder. The keys F1 (print), F2
// (pay) and F5 (add a product) work anywhere on the screen.
class OrderViewScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Body { loading, error, waiterCall, closedTable, narrow, normal };
  enum class TopAction { unlock, locked, refresh, shortcuts, decline, closeTable };
  enum class GridAction { archive, delivery, print, discount, percentage, split, couvert, options };

  struct TopBarEntry {
    TopAction action;
    QString tooltipKey;
    QString icon;
    bool enabled;
  };
  struct GridEntry {
    GridAction action;
    QString labelKey;
    QString icon;
    bool disabled;
    ButtonColorScheme scheme;
  };
  using Permission = std::function<bool(const QString& alias)>;

  static constexpr int kNarrowWidth = 700;
  static constexpr int kWideWidth = 1150;
  static constexpr double kGridGap = 7.5;

  // The route: the holder is made from the arguments and the scope.
  OrderViewScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  // The screen takes the holder over.
  OrderViewScreen(OrderViewScreenProvider* provider, OrderViewSession session,
                  QWidget* parent = nullptr);
  ~OrderViewScreen() override;

  OrderViewScreenProvider& provider() const { return *provider_; }

  // Which body an order gets, first match winning; `width` is the space the
  // body has.
  static Body chooseBody(bool loading, bool hasError, const Order& order, int width);
  // The top bar's icon actions, left to right.
  static QList<TopBarEntry> topBarEntries(const Order& order, const Permission& can);
  // The action grid, in reading order (left column first in each row).
  static QList<GridEntry> gridEntries(const Order& order, const Permission& can);
  // The tab keys of the item side.
  static QStringList tabKeys(const Permission& can);
  // Whether a line's card offers deleting it.
  static bool mayDelete(const Order& order, const OrderItem& item, bool useKds,
                        const Permission& can);
  // Whether a line still waits to be sent to the kitchen display.
  static bool hasUnsentLines(const Order& order);

  Body body() const { return body_; }
  ToolbarApp* toolbar() const { return toolbar_; }
  OfflineDataBanner* offlineBanner() const { return banner_; }
  OrderViewTabBar* tabBar() const { return tabBar_; }
  OrderViewPager* pager() const { return pager_; }
  OrderItemsList* itemsList() const { return itemsList_; }
  OrderSummaryReceiptCard* summaryCard() const { return summary_; }
  // The widget standing for the body now.
  QWidget* bodyWidget() const;
  // The items side and the side panel of the normal body.
  QWidget* itemsSide() const { return itemsSide_; }
  QWidget* sidePanel() const { return sidePanel_; }
  // The flex weights of the two sides.
  std::pair<int, int> sideWeights() const;

  // The audit log tab's holder; null until the tab first exists.
  AuditLogsTabProvider* auditLogs() const { return auditLogs_; }
  static constexpr int kAuditLogTab = 2;

  // Opens the keyboard shortcuts dialog.
  void showShortcuts();

 Q_SIGNALS:
  // The screen was brought up to date with its holder.
  void refreshed();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void scheduleRefresh();
  void refresh();
  void refreshTopBar();
  void refreshBanner();
  void refreshNormal();
  void refreshItemsSide();
  void rebuildSide();
  // The accept-or-decline panel of a pending online-menu order; null when
  // the order or the user gets none.
  QWidget* makeAcceptOrDeclinePanel(QWidget* parent);
  void setBodyPage(Body body);
  QWidget* makeMessagePage(Body body);
  QWidget* makeCard(const OrderItem& item, int index, QWidget* parent);
  void updateCard(QWidget* card, const OrderItem& item, int index);
  OrderLineSession lineSession() const;
  void onTabEntered(int index);
  void onKey(int key);
  bool can(const QString& alias) const;
  bool useKds() const;
  int bodyWidth() const;

  OrderViewScreenProvider* provider_{};
  OrderViewSession session_;
  Body body_{Body::loading};
  bool refreshPending_{false};

  ToolbarApp* toolbar_{};
  QList<QWidget*> topButtons_;  // one per TopAction, in its order
  OfflineDataBanner* banner_{};
  QStackedWidget* stack_{};
  QWidget* loadingPage_{};
  QWidget* messagePage_{};  // error, waiter call or closed table, made afresh
  QWidget* narrowPage_{};
  QWidget* normalPage_{};
  QHBoxLayout* normalRow_{};

  QWidget* itemsSide_{};
  QStackedWidget* itemsStack_{};
  QWidget* emptyPage_{};
  bool emptyCanChange_{false};
  QWidget* tabsPage_{};
  OrderViewTabBar* tabBar_{};
  OrderViewPager* pager_{};
  OrderItemsList* itemsList_{};
  OrderSummaryReceiptCard* summary_{};
  int pagesWithAudit_{-1};
  quint64 shownRevision_{~quint64(0)};
  std::optional<OrderLineSession> cardSession_;

  QWidget* sidePanel_{};
  QScrollArea* sideScroll_{};
  QPointer<QWidget> sideContent_;
  // The actions under it.
  QPointer<QWidget> sideActions_;
  QVBoxLayout* payHost_{};
  QPointer<QWidget> payButton_;

  // Audit log tab.
  AuditLogsTabProvider* auditLogs_{};
};

}  // namespace zunaro
