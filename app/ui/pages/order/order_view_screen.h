#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <utility>

#include "models/order.h"
#include "pages/order/order_view_items_side.h"
#include "pages/order/order_view_rules.h"
#include "pages/order/order_view_session.h"
#include "pages/order/order_view_side_panel.h"

class QHBoxLayout;
class QStackedWidget;

namespace zunaro {

class AppScope;
class AuditLogsTabProvider;
class OfflineDataBanner;
class OrderItemsList;
class OrderSummaryReceiptCard;
class OrderViewPager;
class OrderViewScreenProvider;
class OrderViewTabBar;
class ToolbarApp;

// The route "/order": one order with its lines, its totals and what can be
// done with it. Everything shown is read from the holder and the session;
// every control calls an operation of the holder. The keys F1 (print), F2
// (pay) and F5 (add a product) work anywhere on the screen.
class OrderViewScreen : public QWidget {
  Q_OBJECT

 public:
  // The rules' names, as the screen's own.
  using Body = OrderViewRules::Body;
  using TopAction = OrderViewRules::TopAction;
  using GridAction = OrderViewRules::GridAction;
  using TopBarEntry = OrderViewRules::TopBarEntry;
  using GridEntry = OrderViewRules::GridEntry;
  using Permission = OrderViewRules::Permission;

  static constexpr int kNarrowWidth = OrderViewRules::kNarrowWidth;
  static constexpr int kWideWidth = OrderViewRules::kWideWidth;
  static constexpr double kGridGap = OrderViewRules::kGridGap;

  // The route: the holder is made from the arguments and the scope.
  OrderViewScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  // The screen takes the holder over.
  OrderViewScreen(OrderViewScreenProvider* provider, OrderViewSession session,
                  QWidget* parent = nullptr);
  ~OrderViewScreen() override;

  OrderViewScreenProvider& provider() const { return *provider_; }

  // The rules (see OrderViewRules).
  static Body chooseBody(bool loading, bool hasError, const Order& order, int width) {
    return OrderViewRules::chooseBody(loading, hasError, order, width);
  }
  static QList<TopBarEntry> topBarEntries(const Order& order, const Permission& can) {
    return OrderViewRules::topBarEntries(order, can);
  }
  static QList<GridEntry> gridEntries(const Order& order, const Permission& can) {
    return OrderViewRules::gridEntries(order, can);
  }
  static QStringList tabKeys(const Permission& can) { return OrderViewRules::tabKeys(can); }
  static bool mayDelete(const Order& order, const OrderItem& item, bool useKds,
                        const Permission& can) {
    return OrderViewRules::mayDelete(order, item, useKds, can);
  }
  static bool hasUnsentLines(const Order& order) { return OrderViewRules::hasUnsentLines(order); }

  Body body() const { return body_; }
  ToolbarApp* toolbar() const { return toolbar_; }
  OfflineDataBanner* offlineBanner() const { return banner_; }
  OrderViewTabBar* tabBar() const { return itemsSide_->tabBar(); }
  OrderViewPager* pager() const { return itemsSide_->pager(); }
  OrderItemsList* itemsList() const { return itemsSide_->itemsList(); }
  OrderSummaryReceiptCard* summaryCard() const { return itemsSide_->summaryCard(); }
  // The widget standing for the body now.
  QWidget* bodyWidget() const;
  // The items side and the side panel of the normal body.
  OrderViewItemsSide* itemsSide() const { return itemsSide_; }
  OrderViewSidePanel* sidePanel() const { return sidePanel_; }
  // The flex weights of the two sides.
  std::pair<int, int> sideWeights() const;

  // The audit log tab's holder; null until the tab first exists.
  AuditLogsTabProvider* auditLogs() const { return itemsSide_->auditLogs(); }
  static constexpr int kAuditLogTab = OrderViewRules::kAuditLogTab;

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
  void setBodyPage(Body body);
  void onKey(int key);
  bool can(const QString& alias) const { return session_.allows(alias); }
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

  OrderViewItemsSide* itemsSide_{};
  OrderViewSidePanel* sidePanel_{};
};

}  // namespace zunaro
