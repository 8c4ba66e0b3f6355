/*
 * Builds the home screen as a toolbar over a stack that shows either a wide body or a
 * narrow-window page, swapped as the width crosses kNarrowWidth. Changes in the session or the
 * screen's provider lead to refresh(), which updates the bar and tabs and rebuilds just what is
 * stale: the order area for a new refresh key, the page for a new page value. sideMenu_ doubles as
 * the mark that the wide body exists. Holders are parented to their pages, so they die together
 * and the QPointer members turn null. Start-up work waits for the first showing.
 */
#include "pages/dashboard/dashboard_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "widgets/orders/new_order_widget.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "provider/auto_print_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/notification_settings_modal_provider.h"
#include "provider/update_provider.h"
#include "models/printer.h"
#include "provider/dashboard_screen_provider.h"
#include "pages/dashboard/dashboard_sheets.h"
#include "provider/was_logged_modal_widget_provider.h"
#include "widgets/auto_print/auto_print_modal_widget.h"
#include "pages/dashboard/mandatory_country_modal.h"
#include "pages/dashboard/side_menu_widget.h"
#include "pages/mobile/mobile_page.h"
#include "provider/auth_provider.h"
#include "provider/dashboard_streams.h"
#include "pages/order/online_order_widget.h"
#include "pages/order/tables_order_widget.h"
#include "provider/online_order_widget_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "provider/tables_order_widget_provider.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "utils/logging/error_logger.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/my_tab_controller.h"
#include "widgets/kit/my_tab_widget.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/orders/opened_orders_widget.h"
#include "main/app_sessions.h"

namespace zunaro {
namespace {

// The icon name also makes the object name, so "print" gives a button found as "printAction".
// Renaming an icon therefore renames the widget too.
KitIconButton* barAction(const char* icon, const char* tooltip, std::function<void()> onPressed,
                         QWidget* parent) {
  KitIconButton::Options options;
  options.icon = KitPainting::icon(QString::fromUtf8(icon));
  options.color = kit::kSurface;
  // The tooltip arrives as a translation key, not as text to show.
  options.tooltip = Translations::tr(tooltip);
  options.onPressed = std::move(onPressed);
  auto* button = new KitIconButton(options, parent);
  button->setObjectName(QString::fromUtf8(icon) + QStringLiteral("Action"));
  return button;
}

// One tab of the order area. The label, title and help are translation keys, translated when the
// tab is made and not here, because the table is a compile-time constant.
struct TabRow {
  // The provider's page value. It travels through the tab's options as a string and is turned back
  // with toInt() in tab(), refresh() and the tap handler.
  int value;
  const char* label;
  const char* title;
  const char* help;
  const char* page;  // the page's widget, named for what will stand there
};

// The order here is the order of the tabs on screen, and the first row is also what tabRow() falls
// back to.
constexpr TabRow kTabs[] = {
    {DashboardScreenProvider::openOrders, "atendendo", "pedidos_abertos",
     "help_text_pedidos_abertos", "OpenedOrdersWidget"},
    {DashboardScreenProvider::freeTables, "mesas_livres", "mesas_livres", "help_text_mesas_livres",
     "TablesOrderWidget"},
    {DashboardScreenProvider::onlineOrders, "online", "pedidosOnline", "help_text_pedidos_online",
     "OnlineOrderWidget"},
};

// Finds the row of a page value; the reference stays valid because it points into the constant
// table.
const TabRow& tabRow(int page) {
  for (const TabRow& row : kTabs)
    if (row.value == page) return row;
  return kTabs[0];  // any other value shows the open orders
}

// The session holder of the scope (registered under its seam).
AuthProvider& authOf(AppScope& scope) {
  // The cast to a reference throws std::bad_cast if the registered session is not an AuthProvider;
  // it does not yield null.
  return dynamic_cast<AuthProvider&>(scope.get<AuthSession>());
}

QWidget* makeSideMenu(AppScope& scope, QWidget* parent) {
  auto* menu = new SideMenuWidget(SideMenuDeps::fromScope(scope), parent);
  menu->setObjectName(QStringLiteral("sideMenu"));
  return menu;
}

}  // namespace

// Makes the bar and an empty wide body. The side menu, tabs and page come later from
// updateNarrow(), so sideMenu_ and orderArea_ are null when this returns.
DashboardScreen::DashboardScreen(AppScope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("DashboardScreen"));
  // Lets a click on bare screen take the focus, while the screen itself stays out of the Tab
  // order.
  setFocusPolicy(Qt::ClickFocus);
  provider_ = new DashboardScreenProvider(scope.get<OrderWebSocketHandler>(), authOf(scope),
                                          scope.get<DashboardStreams>(), scope.get<Feedback>());
  // The screen owns its provider from here on, so the reference from provider() is good for as
  // long as the screen lives.
  provider_->setParent(this);

  legend_ = barAction(
      "legend", "legenda", [this] { openLegend(); }, this);
  notifications_ = barAction(
      "bell", "notificacao_de_pedidos", [this] { openNotificationSettings(); }, this);
  autoPrint_ = barAction(
      "print", "impressao_automatica", [this] { fireAndForget(openAutoPrint()); }, this);
  // Built by hand and not through barAction(), since it shows a built-in symbol where barAction()
  // loads a named icon.
  KitIconButton::Options refreshOptions;
  refreshOptions.symbol = KitIcon::Refresh;
  refreshOptions.color = kit::kSurface;
  refreshOptions.tooltip = Translations::tr("atualizar");
  refreshOptions.onPressed = [this] { provider_->refresh(); };
  refresh_ = new KitIconButton(refreshOptions, this);
  refresh_->setObjectName(QStringLiteral("refreshAction"));

  ToolbarAppOptions bar;
  bar.title = Translations::tr("pedidos");
  bar.leading = new AssetLogo(48);
  bar.actions = {legend_, notifications_, autoPrint_, refresh_};
  bar.deps = toolbarDepsFrom(scope);
  toolbar_ = new ToolbarApp(bar, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(toolbar_);
  // Made without a parent; addLayout() below hands it to the column. The stretch of 1 gives the
  // body the height the toolbar leaves.
  stack_ = new QStackedLayout;
  column->addLayout(stack_, 1);
  wide_ = new QWidget(this);
  wide_->setObjectName(QStringLiteral("dashboardBody"));
  // The wide body must not hold the window wider than the narrow page needs.
  wide_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The constructor installs the layout on wide_, so the pointer need not be kept: layout()
  // returns it. buildWide() and buildOrderArea() add the side menu and order area to it.
  new QHBoxLayout(wide_);
  wide_->layout()->setContentsMargins(0, 0, 0, 0);
  wide_->layout()->setSpacing(0);
  stack_->addWidget(wide_);
  // The narrow-window page is made the first time the window is narrow.

  connect(&authOf(scope), &NotifierDefault::changed, this, &DashboardScreen::refresh);
  // The wide body or the narrow page is chosen once the screen has its size
  // (its first resize or showing): now it has none yet.
  holderLink_.follow(this, provider_, &DashboardScreen::refresh);
}

// Returns null for an unknown value, and for every value while the window is narrow, since
// dropWide() empties tabs_.
MyTabWidget* DashboardScreen::tab(int value) const {
  for (MyTabWidget* tab : tabs_)
    if (tab->options().value.toInt() == value) return tab;
  return nullptr;
}

// Stays false until the first narrow layout, because mobile_ is made on demand.
bool DashboardScreen::showsNarrowPage() const {
  return mobile_ != nullptr && stack_->currentWidget() == mobile_;
}

// The width is already the new one when this runs, so updateNarrow() can read width() directly.
void DashboardScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateNarrow();
}

void DashboardScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Covers a screen shown without a size change. Repeating it is cheap: with the right body in
  // place, updateNarrow() builds nothing.
  updateNarrow();
  if (firstFrameDone_) return;
  // Set before the steps are queued, so hiding and showing the screen again does not run them
  // twice.
  firstFrameDone_ = true;
  // The screen itself takes the focus the previous page held, so no action
  // of the bar opens ringed as if chosen by keyboard.
  setFocus(Qt::OtherFocusReason);
  // After the first frame has been painted.
  QTimer::singleShot(0, this, &DashboardScreen::runFirstFrameSteps);
}

// Chooses the body by width: 699 is narrow, 700 is wide. The wide contents are deleted on the way
// down and built anew on the way up, while the narrow page is kept once made. Testing sideMenu_
// makes a resize within one side of the limit rebuild nothing.
void DashboardScreen::updateNarrow() {
  const bool narrow = width() < kNarrowWidth;
  if (narrow && sideMenu_) dropWide();
  if (!narrow && !sideMenu_) buildWide();
  if (narrow && mobile_ == nullptr) {
    mobile_ = new MobilePage(scope_.get<PluginDirectory>().find<UrlLauncherPlugin>(), this);
    stack_->addWidget(mobile_);
  }
  stack_->setCurrentWidget(narrow ? static_cast<QWidget*>(mobile_) : wide_);
}

// Fills the wide body. The menu is added before the order area, which sets their order in the row.
// sideMenu_ must be set before refresh(), which otherwise returns early and builds no page.
void DashboardScreen::buildWide() {
  sideMenu_ = makeSideMenu(scope_, wide_);
  wide_->layout()->addWidget(sideMenu_);
  buildOrderArea();
  refresh();
}

// Empties wide_ but keeps the container in the stack. Deleting the order area also deletes
// pageHost_, the page and the page's holder, so the raw pointers into it must be cleared here; the
// holder QPointers clear themselves.
void DashboardScreen::dropWide() {
  delete sideMenu_;
  sideMenu_ = nullptr;
  delete orderArea_;
  orderArea_ = nullptr;
  pageHost_ = nullptr;
  page_ = nullptr;
  tabs_.clear();
}

// Replaces the whole order area, its tabs and page included. It leaves the page host empty, so the
// caller must go on to refresh() or buildPage().
void DashboardScreen::buildOrderArea() {
  delete orderArea_;
  tabs_.clear();
  page_ = nullptr;
  orderArea_ = new QWidget(wide_);
  orderArea_->setObjectName(QStringLiteral("orderArea"));
  // A plain child widget does not paint its palette's Window colour by itself; this flag makes the
  // surface colour set below show.
  orderArea_->setAutoFillBackground(true);
  QPalette palette = orderArea_->palette();
  palette.setColor(QPalette::Window, kit::kSurface);
  orderArea_->setPalette(palette);
  auto* column = new QVBoxLayout(orderArea_);
  column->setContentsMargins(16, 12, 16, 0);

  // The same tabs in two lists: tabs_ has the concrete type for refresh(), this one the plain
  // widgets the controller takes.
  QList<QWidget*> tabs;
  for (const TabRow& row : kTabs) {
    MyTabOptions options;
    options.value = QString::number(row.value);
    options.label = Translations::tr(row.label);
    options.helpTitle = Translations::tr(row.title);
    options.helpText = Translations::tr(row.help);
    // A tap just tells the provider. The selected look and the page follow in refresh(), so the
    // provider's page value stays the single source.
    options.onTap = [this](const QString& value) { provider_->setPage(value.toInt()); };
    auto* tab = new MyTabWidget(options);
    tab->setObjectName(QStringLiteral("tab%1").arg(row.value));
    tabs_.append(tab);
    tabs.append(tab);
  }
  column->addWidget(new MyTabController(tabs, orderArea_));
  pageHost_ = new QWidget(orderArea_);
  new QVBoxLayout(pageHost_);
  pageHost_->layout()->setContentsMargins(0, 8, 0, 0);
  column->addWidget(pageHost_, 1);
  wide_->layout()->addWidget(orderArea_);
  // Remembers the key this area was built for; refresh() rebuilds once the provider's key differs
  // from it.
  builtKey_ = provider_->refreshKey();
  // Marks that no page stands in the new host, so that the next refresh() builds one even if the
  // page value has not changed.
  builtPage_ = -1;
}

// Swaps the page in the host. The old holders are disposed of before the page is deleted, because
// they are its children and go with it. After a rebuild of the order area the pointers are already
// null and these lines do nothing.
void DashboardScreen::buildPage() {
  if (openedOrders_) openedOrders_->dispose();
  if (tablesOrders_) tablesOrders_->dispose();
  if (onlineOrders_) onlineOrders_->dispose();
  delete page_;
  const TabRow& row = tabRow(provider_->page());
  // Each page owns its holder: every showing starts again from the cache
  // and the first page.
  QWidget* page = nullptr;
  if (row.value == DashboardScreenProvider::openOrders) {
    // Made without an owner because the view needs the holder in its constructor; the view becomes
    // its parent right after.
    openedOrders_ = makeOpenedOrders(nullptr);
    auto* view = new OpenedOrdersWidget(openedOrders_, boardDeps(), pageHost_);
    openedOrders_->setParent(view);
    page = view;
  } else if (row.value == DashboardScreenProvider::freeTables) {
    page = makeTablesPage();
  } else {
    page = makeOnlinePage();
  }
  pageHost_->layout()->addWidget(page);
  page_ = page;
  // Stores the provider's value, not row.value. With an unknown value the open orders show, and
  // storing the row's own value would make refresh() see a difference and rebuild the page each
  // time.
  builtPage_ = provider_->page();
}

OpenedOrdersWidgetProvider* DashboardScreen::openedOrdersProvider() const {
  return openedOrders_;
}

// The callbacks capture the scope and not the screen, so they do not depend on the screen's
// lifetime, but the scope must outlive whoever holds them.
OrderBoardDeps DashboardScreen::boardDeps() {
  OrderBoardDeps deps;
  deps.api = &scope_.get<Api>();
  deps.feedback = &scope_.get<Feedback>();
  deps.session = &authOf(scope_);
  deps.launcher = scope_.get<PluginDirectory>().find<UrlLauncherPlugin>();
  AppScope* scope = &scope_;
  deps.sheetServices = [scope] { return NewOrderWidget::services(*scope); };
  deps.clientList = [scope] { return clientListDepsFrom(*scope); };
  return deps;
}

QWidget* DashboardScreen::makeTablesPage() {
  TablesOrderDeps deps{scope_.get<Api>(), scope_.get<DashboardStreams>(), scope_.get<Feedback>()};
  auto* holder = new TablesOrderWidgetProvider(deps);
  auto* page = new TablesOrderWidget(holder, boardDeps(), pageHost_);
  // Ties the holder's life to the page: deleting the page deletes the holder and nulls
  // tablesOrders_.
  holder->setParent(page);
  tablesOrders_ = holder;
  return page;
}

QWidget* DashboardScreen::makeOnlinePage() {
  OrderWebSocketHandler* handler = &scope_.get<OrderWebSocketHandler>();
  // Held weakly, so the permission check below answers no once the session object is gone.
  QPointer<AuthProvider> auth = &authOf(scope_);
  OnlineOrderDeps deps{
      scope_.get<Api>(),
      scope_.get<ConfigurationsSingleton>().store(),
      scope_.get<DashboardStreams>(),
      scope_.get<Feedback>(),
      [handler] { fireAndForget(handler->stopNotifySong()); },
      [auth](const QString& alias) { return auth && auth->hasAdminPermission(alias); },
      scope_.find<ErrorLogger>()};
  auto* holder = new OnlineOrderWidgetProvider(std::move(deps));
  auto* page = new OnlineOrderWidget(holder, boardDeps(), pageHost_);
  holder->setParent(page);
  onlineOrders_ = holder;
  return page;
}

// With a null owner the caller must give the holder a parent, as buildPage() does.
OpenedOrdersWidgetProvider* DashboardScreen::makeOpenedOrders(QObject* owner) {
  OrderWebSocketHandler* handler = &scope_.get<OrderWebSocketHandler>();
  OpenedOrdersDeps deps{scope_.get<Api>(),
                        scope_.get<ConfigurationsSingleton>().store(),
                        scope_.get<DashboardStreams>(),
                        scope_.get<Feedback>(),
                        [handler] { fireAndForget(handler->stopNotifySong()); },
                        {},
                        scope_.find<ErrorLogger>()};
  return new OpenedOrdersWidgetProvider(std::move(deps), owner);
}

// Brings the screen in line with the provider and can be called at any time after construction.
// The bar's actions are updated in both layouts; the rest needs the wide body.
void DashboardScreen::refresh() {
  const int page = provider_->page();
  const bool online = provider_->onlineOrdersCondition();
  legend_->setVisible(page == DashboardScreenProvider::openOrders);
  notifications_->setVisible(online);
  if (!sideMenu_) return;
  // Must come before the tab loop: it replaces the tabs and resets builtPage_, so the loop then
  // works on the new tabs and the last line builds their page.
  if (builtKey_ != provider_->refreshKey()) buildOrderArea();
  for (MyTabWidget* tab : tabs_) {
    // Starts from the tab's present options, so its label, help and tap handler are kept.
    MyTabOptions options = tab->options();
    const int value = options.value.toInt();
    options.isSelected = value == page;
    options.counter =
        value == DashboardScreenProvider::onlineOrders ? provider_->onlineCounter() : 0;
    tab->setOptions(options);
    tab->setVisible(value != DashboardScreenProvider::onlineOrders || online);
  }
  // The null test covers a page value equal to the reset mark of -1, which the comparison alone
  // would take for already built.
  if (builtPage_ != page || !page_) buildPage();
}

// Starts both tasks without waiting for either to finish, so an unanswered country question does
// not hold back the provider's init().
void DashboardScreen::runFirstFrameSteps() {
  fireAndForget(countryThenWasLogged());
  fireAndForget(provider_->init());
}

QCoro::Task<void> DashboardScreen::countryThenWasLogged() {
  QPointer<DashboardScreen> self(this);
  // Asks only a company without a country, and only who may set it; its
  // own failures end in a toast.
  auto asking = MandatoryCountryModal::showIfNeeded(scope_, this);
  co_await std::move(asking);
  // The screen may be destroyed while the country question is open, and a member call would then
  // touch freed memory. Waiting for it also keeps the two sheets from being asked for at once.
  if (self) openWasLoggedModal();
}

void DashboardScreen::openWasLoggedModal() {
  // Cleared at once, so the sheet shows once per sign-in.
  if (!provider_->takeWasLogged()) return;
  BottomSheetOptions options;
  options.showTop = false;
  UrlLauncherPlugin* launcher = nullptr;
  if (auto* directory = scope_.find<PluginDirectory>()) {
    launcher = directory->find<UrlLauncherPlugin>();
  }
  auto* holder = new WasLoggedModalWidgetProvider(launcher, scope_.find<Feedback>());
  DynamicBottomSheet::bottomSheet(new WasLoggedModalWidget(holder), this, QString(), options);
}

// Loads the saved printers, then opens the sheet with the joined list. What is needed after the
// wait, including the feedback for the catch block, is copied into locals first, because the
// screen may be gone by then.
QCoro::Task<void> DashboardScreen::openAutoPrint() {
  QPointer<DashboardScreen> self(this);
  AppScope& scope = scope_;
  Feedback* feedback = scope.find<Feedback>();
  try {
    // The local printers as saved now, then: configuration printers,
    // Bluetooth ones, local ones, unfiltered.
    QPointer<LocalPrinterProvider> local = &scope.get<LocalPrinterProvider>();
    QCoro::Task<void> loading = local->loadSavedPrinters();
    co_await std::move(loading);
    // self is tested first, as isVisible() on a destroyed screen would be invalid. A screen hidden
    // meanwhile opens no sheet.
    if (!self || !isVisible() || !local) co_return;
    AuthProvider& auth = authOf(scope);
    // A copy, so the appends below leave the session's own list alone. A printer present in two of
    // the sources appears twice.
    QList<Printer> printers = auth.user().company.configuration.printers;
    printers += auth.printersIos();
    printers += local->savedPrinters();
    BottomSheetOptions options;
    options.iconName = QStringLiteral("print");
    DynamicBottomSheet::bottomSheet(
        new AutoPrintModalWidget(printers, &scope.get<AutoPrintProvider>(), feedback), this,
        Translations::tr("impressao_automatica"), options);
  } catch (const std::exception& error) {
    if (feedback) feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void DashboardScreen::openNotificationSettings() {
  Feedback* feedback = scope_.find<Feedback>();
  try {
    AudioPlayerPlugin* audio = nullptr;
    if (auto* directory = scope_.find<PluginDirectory>()) {
      audio = directory->find<AudioPlayerPlugin>();
    }
    // The holder closes the sheet its widget stands in after a save.
    auto content = std::make_shared<QPointer<QWidget>>();
    // The callback is needed before the widget exists, so it captures a shared slot that is filled
    // once the widget is made. The slot is weak, and the callback does nothing if the widget is
    // already gone.
    auto* holder = new NotificationSettingsModalProvider(
        scope_.get<ConfigurationsSingleton>().store(), audio, feedback, [content] {
          if (!*content) return;
          // window() returns the widget itself when it stands in no sheet; the comparison keeps it
          // from closing itself then.
          if (QWidget* sheet = (*content)->window(); sheet && sheet != *content) sheet->close();
        });
    auto* widget = new NotificationSettingsModalWidget(holder);
    *content = widget;
    BottomSheetOptions options;
    options.iconName = QStringLiteral("bell");
    DynamicBottomSheet::bottomSheet(widget, this, Translations::tr("notificacao_de_pedidos"),
                                    options);
  } catch (const std::exception& error) {
    if (feedback) feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void DashboardScreen::openLegend() {
  // The session decides which rows the legend has.
  OrderSubtitleModal::show(&authOf(scope_), this);
}

}  // namespace zunaro
