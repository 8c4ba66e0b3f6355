#pragma once

#include <QCoroTask>

// The page holders are held by QPointer, which needs their whole types.
#include "provider/online_order_widget_provider.h"
#include "provider/tables_order_widget_provider.h"
#include <QPointer>
#include <QWidget>

#include "provider/opened_orders_widget_provider.h"
#include "widgets/orders/order_board_deps.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QStackedLayout;

namespace zunaro {

class AppScope;
class DashboardScreenProvider;
class KitIconButton;
class MobilePage;
class MyTabWidget;
class ToolbarApp;

// The route "/dashboard", home of a signed-in user with a company: the top
// bar, the side menu and the order area (tabs over the open orders, free
// tables and online orders). Below 700 pixels of width the narrow-window
// page stands in. After its first frame it asks for a missing company
// country, shows the "connected elsewhere" sheet once, and starts the
// live-event channel.
class DashboardScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kNarrowWidth = 700;

  explicit DashboardScreen(AppScope& scope, QWidget* parent = nullptr);

  DashboardScreenProvider& provider() const { return *provider_; }
  ToolbarApp* toolbar() const { return toolbar_; }
  KitIconButton* legendAction() const { return legend_; }
  KitIconButton* notificationsAction() const { return notifications_; }
  KitIconButton* autoPrintAction() const { return autoPrint_; }
  KitIconButton* refreshAction() const { return refresh_; }
  QWidget* sideMenu() const { return sideMenu_; }
  // The order area, rebuilt with each new refresh key; null while narrow.
  QWidget* orderArea() const { return orderArea_; }
  QWidget* currentPage() const { return page_; }
  // The open orders page's holder while that page shows; null otherwise.
  OpenedOrdersWidgetProvider* openedOrdersProvider() const;
  // The tables and online pages' holders while those pages show.
  TablesOrderWidgetProvider* tablesProvider() const { return tablesOrders_; }
  OnlineOrderWidgetProvider* onlineProvider() const { return onlineOrders_; }
  MyTabWidget* tab(int value) const;
  bool showsNarrowPage() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void updateNarrow();
  void buildWide();
  void dropWide();
  void buildOrderArea();
  void buildPage();
  OpenedOrdersWidgetProvider* makeOpenedOrders(QObject* owner);
  // What every tab of the board uses, from the scope.
  OrderBoardDeps boardDeps();
  QWidget* makeTablesPage();
  QWidget* makeOnlinePage();
  void runFirstFrameSteps();
  QCoro::Task<void> countryThenWasLogged();
  void openWasLoggedModal();
  QCoro::Task<void> openAutoPrint();
  void openNotificationSettings();
  void openLegend();

  AppScope& scope_;
  DashboardScreenProvider* provider_{};
  ToolbarApp* toolbar_{};
  KitIconButton* legend_{};
  KitIconButton* notifications_{};
  KitIconButton* autoPrint_{};
  KitIconButton* refresh_{};
  QStackedLayout* stack_{};
  QWidget* wide_{};
  MobilePage* mobile_{};
  QWidget* sideMenu_{};
  QWidget* orderArea_{};
  QWidget* pageHost_{};
  QWidget* page_{};
  QPointer<OpenedOrdersWidgetProvider> openedOrders_;
  QPointer<TablesOrderWidgetProvider> tablesOrders_;
  QPointer<OnlineOrderWidgetProvider> onlineOrders_;
  QList<MyTabWidget*> tabs_;
  QString builtKey_;
  int builtPage_{-1};
  bool firstFrameDone_{false};
  HolderLink holderLink_;
};

}  // namespace zunaro
