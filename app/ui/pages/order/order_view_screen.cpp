#include "pages/order/order_view_screen.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "pages/mobile/mobile_page.h"
#include "pages/order/audit_logs_tab_widget.h"
#include "pages/order/order_items_list.h"
#include "pages/order/order_view_dialogs.h"
#include "pages/order/order_view_print_sheet.h"
#include "pages/order/order_view_pager.h"
#include "provider/audit_logs_tab_provider.h"
#include "provider/auth_provider.h"
#include "singleton/cache_config_app.h"
#include "utils/image_cache_manager.h"
#include "provider/dashboard_streams.h"
#include "provider/order_view_screen_provider.h"
#include "service/api/api.h"
#include "service/api/order_service.h"
#include "service/live/order_websocket_handler.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/offline_data_banner.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/order_editing/orders_card_item.h"
#include "provider/accept_or_decline_online_order_widget_provider.h"
#include "widgets/order_view/accept_or_decline_online_order_widget.h"
#include "widgets/order_view/modern_button.h"
#include "widgets/order_view/order_view_details.h"
#include "widgets/order_view/order_summary_receipt_card.h"
#include "widgets/order_view/order_view_tab_bar.h"
#include "widgets/order_view/total_order_widget.h"
#include "main/app_sessions.h"

namespace zunaro {
namespace {

QString ovText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

QIcon ovIcon(const QString& name) {
  return KitPainting::icon(name);
}

constexpr int kViewMessageWidth = 600;
constexpr int kViewErrorWidth = 700;
constexpr int kViewMargin = 16;
const QColor kViewAmberText = QColor::fromRgba(0xFFFF8F00);
const QColor kViewAmberButton = QColor::fromRgba(0xFFFFC107);
const QColor kViewCleaningText = QColor::fromRgba(0xFF232323);
const QColor kViewDeepPurple = QColor::fromRgba(0xFF673AB7);

// A page centred in its space, at most `width` wide.
QWidget* centredIn(QWidget* page, QWidget* parent) {
  auto* host = new QWidget(parent);
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  row->addWidget(page);
  row->addStretch(1);
  return host;
}

// The actors' photos from the permanent image cache: a picture decoded
// already shows at once; another is fetched once, and the log repaints when
// it arrives. A failed address is not asked for again.
AuditLogAvatarSource avatarsFrom(ImageCacheManager* cache, QWidget* log) {
  // The avatars are 28 pixels: decoded for up to twice that many device
  // pixels, whatever size the photo was uploaded at.
  static constexpr QSize kAvatarBox(56, 56);
  auto asked = std::make_shared<QSet<QString>>();
  QPointer<ImageCacheManager> images(cache);
  QPointer<QWidget> page(log);
  return [images, page, asked](const QUrl& url) -> std::optional<QPixmap> {
    if (!images) return std::nullopt;
    const QString address = url.toString();
    const QImage known = images->memoryImage(address, kAvatarBox);
    if (!known.isNull()) return QPixmap::fromImage(known);
    if (asked->contains(address)) return std::nullopt;
    asked->insert(address);
    fireAndForget([](QPointer<ImageCacheManager> images, QPointer<QWidget> page,
                     QString address) -> QCoro::Task<void> {
      if (!images) co_return;
      QCoro::Task<ImageCacheManager::Result> fetched = images->getImage(address, kAvatarBox);
      co_await std::move(fetched);
      if (page) page->update();
    }(images, page, address));
    return std::nullopt;
  };
}

// One key of the shortcuts dialog: the key cap and what it does.
QWidget* shortcutKeyRow(const QString& key, const QString& description, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(12);
  auto* cap = new QLabel(key, row);
  QFont mono = QFont(QStringLiteral("DejaVu Sans Mono"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(13);
  mono.setBold(true);
  cap->setFont(mono);
  cap->setAlignment(Qt::AlignCenter);
  cap->setFixedSize(44, 28);
  cap->setStyleSheet(QStringLiteral(
      "QLabel { border: 1px solid #BDBDBD; border-bottom-width: 3px; border-radius: 6px;"
      " background: #FAFAFA; color: #232323; }"));
  layout->addWidget(cap);
  auto* text = new QLabel(description, row);
  text->setTextFormat(Qt::PlainText);
  text->setFont(kit::font(14));
  layout->addWidget(text, 1);
  return row;
}

}  // namespace

// ---- what is shown, by the rules ---------------------------------------------

OrderViewScreen::Body OrderViewScreen::chooseBody(bool loading, bool hasError, const Order& order,
                                                  int width) {
  if (loading) return Body::loading;
  if (hasError) return Body::error;
  if (order.waiterCallPending) return Body::waiterCall;
  if (!order.isOpen && order.orderType == OrderTypeEnum::table) return Body::closedTable;
  if (width < kNarrowWidth) return Body::narrow;
  return Body::normal;
}

QList<OrderViewScreen::TopBarEntry> OrderViewScreen::topBarEntries(const Order& order,
                                                                   const Permission& can) {
  QList<TopBarEntry> entries;
  if (order.isLocked) {
    if (can(QStringLiteral("unlock_printed_order"))) {
      entries.append(
          {TopAction::unlock, QStringLiteral("desbloquear_pedido"), QStringLiteral("lock"), true});
    } else {
      entries.append({TopAction::locked, QStringLiteral("pedido_bloqueado_impressao"),
                      QStringLiteral("lock"), false});
    }
  }
  entries.append({TopAction::refresh, QStringLiteral("atualizar"), QString(), true});
  entries.append(
      {TopAction::shortcuts, QStringLiteral("atalhos"), QStringLiteral("keyboard"), true});
  if (!order.closeDate && order.origin == QLatin1String("online_menu") && !order.isCanceled() &&
      order.orderType != OrderTypeEnum::table) {
    entries.append(
        {TopAction::decline, QStringLiteral("cancelar"), QStringLiteral("cancel"), true});
  }
  if (order.isOpen && order.orderType == OrderTypeEnum::table && order.items.empty()) {
    entries.append({TopAction::closeTable, QStringLiteral("fechar"), QStringLiteral("lock"), true});
  }
  return entries;
}

QList<OrderViewScreen::GridEntry> OrderViewScreen::gridEntries(const Order& order,
                                                               const Permission& can) {
  const bool locked = !order.canChange();
  QList<GridEntry> entries;
  auto add = [&](GridAction action, const char* key, const char* icon, bool disabled) {
    entries.append({action, QString::fromUtf8(key), QString::fromUtf8(icon), disabled,
                    ButtonColorScheme::primary});
  };
  if (can(QStringLiteral("archive_order"))) {
    add(GridAction::archive, order.archived ? "desarquivar" : "arquivar", "archive", locked);
  }
  add(GridAction::delivery, "entrega", "checklist", locked);
  add(GridAction::print, "imprimir", "print", false);
  if (can(QStringLiteral("apply_discount")))
    add(GridAction::discount, "descontos", "discount", locked);
  if (can(QStringLiteral("change_service_percentage_order"))) {
    add(GridAction::percentage, "porcentagem_servico_abreviado", "percent", locked);
  }
  add(GridAction::split, "dividir", "call_split", locked);
  if (can(QStringLiteral("change_artistic_couvert_order"))) {
    add(GridAction::couvert, "couvert", "music_note", locked);
  }
  add(GridAction::options, "opcoes", "more_vert", false);
  // Left column primary, right column tertiary, by position among those shown.
  for (int i = 0; i < entries.size(); ++i) {
    entries[i].scheme = i % 2 == 0 ? ButtonColorScheme::primary : ButtonColorScheme::tertiary;
  }
  return entries;
}

QStringList OrderViewScreen::tabKeys(const Permission& can) {
  QStringList keys{QStringLiteral("itens"), QStringLiteral("resumo")};
  if (can(QStringLiteral("view_order_audit_logs"))) keys.append(QStringLiteral("registro_de_logs"));
  return keys;
}

bool OrderViewScreen::mayDelete(const Order& order, const OrderItem& item, bool useKds,
                                const Permission& can) {
  if (!order.canChange()) return false;
  if (useKds && item.isBlockedByKds()) return can(QStringLiteral("delete_order_item_locked_kds"));
  return true;
}

bool OrderViewScreen::hasUnsentLines(const Order& order) {
  for (const OrderItem& item : order.items) {
    if (!item.ticketId) return true;
  }
  return false;
}

// ---- construction ------------------------------------------------------------

OrderViewScreen::OrderViewScreen(AppScope& scope, const QVariant& arguments, QWidget* parent)
    : QWidget(parent) {
  Feedback* feedback = &scope.get<Feedback>();
  OrderWebSocketHandler* handler = &scope.get<OrderWebSocketHandler>();
  auto* auth = scope.authProvider();
  QPointer<AuthProvider> session(auth);
  session_.can = [session](const QString& alias) {
    return session && session->hasAdminPermission(alias);
  };
  session_.useKds = [session] { return session && session->user().company.configuration.useKds; };
  OrderViewDeps deps{scope.get<Api>(), scope.get<DashboardStreams>(), *feedback,
                     [handler] { fireAndForget(handler->stopNotifySong()); }};
  deps.replyErrors = [](const Json& reply) { fireAndForget(Alerts::showAlertListError(reply)); };
  deps.dialogs = orderViewDialogs(scope, QPointer<QWidget>(this));
  deps.showLoading = orderViewLoading(QPointer<QWidget>(this));
  deps.printing = orderViewPrinting(scope, QPointer<QWidget>(this));
  deps.useKds = session_.useKds;
  provider_ = OrderViewScreenProvider::fromRouteArguments(arguments, std::move(deps)).release();
  session_.notifier = auth;
  session_.auth = auth;
  session_.toolbar = toolbarDepsFrom(scope);
  session_.api = &scope.get<Api>();
  session_.feedback = feedback;
  session_.launcher = scope.get<PluginDirectory>().find<UrlLauncherPlugin>();
  build();
}

OrderViewScreen::OrderViewScreen(OrderViewScreenProvider* provider, OrderViewSession session,
                                 QWidget* parent)
    : QWidget(parent), provider_(provider), session_(std::move(session)) {
  build();
}

OrderViewScreen::~OrderViewScreen() {
  if (provider_ && !provider_->isDisposed()) provider_->dispose();
  if (auditLogs_ && !auditLogs_->isDisposed()) auditLogs_->dispose();
}

bool OrderViewScreen::can(const QString& alias) const {
  return session_.can && session_.can(alias);
}

bool OrderViewScreen::useKds() const {
  return session_.useKds && session_.useKds();
}

void OrderViewScreen::build() {
  setObjectName(QStringLiteral("OrderViewScreen"));
  provider_->setParent(this);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(0xFFF5F5F7));
  setPalette(palette);

  // Top bar: every action exists once and is shown when its rule holds.
  QList<QWidget*> actions;
  const struct {
    TopAction action;
    const char* icon;
    KitIcon symbol;
  } buttons[] = {{TopAction::unlock, "lock", KitIcon::None},
                 {TopAction::locked, "lock", KitIcon::None},
                 {TopAction::refresh, "", KitIcon::Refresh},
                 {TopAction::shortcuts, "keyboard", KitIcon::None},
                 {TopAction::decline, "cancel", KitIcon::None},
                 {TopAction::closeTable, "lock", KitIcon::None}};
  for (const auto& entry : buttons) {
    KitIconButton::Options options;
    options.symbol = entry.symbol;
    if (entry.symbol == KitIcon::None) options.icon = ovIcon(QString::fromUtf8(entry.icon));
    options.size = 30;
    options.color = kit::kSurface;
    const TopAction action = entry.action;
    options.onPressed = [this, action] {
      switch (action) {
        case TopAction::unlock:
          fireAndForget(provider_->unlockOrder());
          break;
        case TopAction::locked:
          break;
        case TopAction::refresh:
          fireAndForget(provider_->loadOrder());
          break;
        case TopAction::shortcuts:
          showShortcuts();
          break;
        case TopAction::decline:
          fireAndForget(provider_->declineOrderModal());
          break;
        case TopAction::closeTable:
          fireAndForget(provider_->stopService());
          break;
      }
    };
    auto* button = new KitIconButton(options, this);
    button->setObjectName(QStringLiteral("topAction_%1").arg(int(action)));
    button->hide();
    topButtons_.append(button);
    actions.append(button);
  }
  ToolbarAppOptions bar;
  bar.title = ovText("pedido");
  bar.actions = actions;
  bar.backResult = QVariant::fromValue(provider_->order());
  bar.deps = session_.toolbar;
  toolbar_ = new ToolbarApp(bar, this);

  OfflineDataBannerOptions bannerOptions;
  bannerOptions.message = ovText("falha_ao_carregar_exibindo_dados_offline");
  bannerOptions.onClose = [this] { provider_->dismissOfflineBanner(); };
  bannerOptions.onRetry = [this] { fireAndForget(provider_->loadOrder()); };
  banner_ = new OfflineDataBanner(bannerOptions, this);
  banner_->setObjectName(QStringLiteral("orderViewOfflineBanner"));
  banner_->hide();

  stack_ = new QStackedWidget(this);
  stack_->setObjectName(QStringLiteral("orderViewBody"));
  loadingPage_ = new SimpleSkeleton(SimpleSkeletonOptions{10, true, false}, stack_);
  loadingPage_->setObjectName(QStringLiteral("orderViewLoading"));
  auto* loadingHost = new QWidget(stack_);
  auto* loadingColumn = new QVBoxLayout(loadingHost);
  loadingColumn->setContentsMargins(kViewMargin, kViewMargin, kViewMargin, kViewMargin);
  loadingColumn->addWidget(loadingPage_);
  loadingColumn->addStretch(1);
  stack_->addWidget(loadingHost);
  loadingPage_ = loadingHost;

  narrowPage_ = new MobilePage(session_.launcher, session_.feedback, stack_);
  narrowPage_->setObjectName(QStringLiteral("orderViewNarrow"));
  stack_->addWidget(narrowPage_);

  // The normal body: the items side and the side panel.
  normalPage_ = new QWidget(stack_);
  normalPage_->setObjectName(QStringLiteral("orderViewNormal"));
  normalRow_ = new QHBoxLayout(normalPage_);
  normalRow_->setContentsMargins(kViewMargin, kViewMargin, kViewMargin, kViewMargin);
  normalRow_->setSpacing(kViewMargin);

  itemsSide_ = new QWidget(normalPage_);
  itemsSide_->setObjectName(QStringLiteral("orderViewItemsSide"));
  auto* itemsColumn = new QVBoxLayout(itemsSide_);
  itemsColumn->setContentsMargins(0, 0, 0, 0);
  itemsStack_ = new QStackedWidget(itemsSide_);
  itemsColumn->addWidget(itemsStack_);
  tabsPage_ = new QWidget(itemsStack_);
  auto* tabsColumn = new QVBoxLayout(tabsPage_);
  tabsColumn->setContentsMargins(0, 0, 0, 0);
  tabsColumn->setSpacing(12);
  tabBar_ = new OrderViewTabBar(
      {}, provider_->tabIndex(),
      [this](int index) {
        provider_->setTab(index);
        onTabEntered(index);
      },
      tabsPage_);
  tabBar_->setObjectName(QStringLiteral("orderViewTabBar"));
  tabsColumn->addWidget(tabBar_);
  pager_ = new OrderViewPager(tabsPage_);
  tabsColumn->addWidget(pager_, 1);
  itemsStack_->addWidget(tabsPage_);
  connect(pager_, &OrderViewPager::pageSwiped, this, [this](int index) {
    provider_->onTabPageChanged(index);
    onTabEntered(index);
  });
  connect(provider_, &OrderViewScreenProvider::tabAnimationRequested, pager_,
          &OrderViewPager::animateTo);

  sidePanel_ = new QWidget(normalPage_);
  sidePanel_->setObjectName(QStringLiteral("orderViewSidePanel"));
  auto* sideColumn = new QVBoxLayout(sidePanel_);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  sideColumn->setSpacing(kGridGap);
  sideScroll_ = new QScrollArea(sidePanel_);
  sideScroll_->setFrameShape(QFrame::NoFrame);
  sideScroll_->setWidgetResizable(true);
  sideScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sideScroll_->viewport()->setAutoFillBackground(false);
  sideColumn->addWidget(sideScroll_, 1);
  payHost_ = new QVBoxLayout;
  payHost_->setContentsMargins(0, 0, 0, 0);
  sideColumn->addLayout(payHost_);

  normalRow_->addWidget(itemsSide_, 6);
  normalRow_->addWidget(sidePanel_, 4);
  stack_->addWidget(normalPage_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(toolbar_);
  column->addWidget(banner_);
  column->addWidget(stack_, 1);

  // The keys act while the focus is anywhere on the screen; a held key repeats.
  for (int key : {int(Qt::Key_F1), int(Qt::Key_F2), int(Qt::Key_F5)}) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, [this, key] { onKey(key); });
  }

  connect(provider_, &NotifierDefault::changed, this, &OrderViewScreen::scheduleRefresh);
  if (session_.notifier) {
    connect(session_.notifier, &NotifierDefault::changed, this, &OrderViewScreen::scheduleRefresh);
  }
  connect(provider_, &OrderViewScreenProvider::closeRequested, this,
          [this](const Order& order) { kit::closeRoute(this, QVariant::fromValue(order)); });
  refresh();
}

// ---- refreshing ---------------------------------------------------------------

// Changes arrive in bursts (busy on, order, busy off) and often from a
// control's own click: the screen follows once the event loop is free, never
// under the control that is still handling its click.
void OrderViewScreen::scheduleRefresh() {
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    refresh();
  });
}

int OrderViewScreen::bodyWidth() const {
  // Before the first layout the screen's own width stands for the body's.
  return stack_->width() > 0 ? stack_->width() : width();
}

void OrderViewScreen::refresh() {
  if (!provider_ || provider_->isDisposed()) return;
  refreshTopBar();
  refreshBanner();
  const Order& order = provider_->order();
  const Body next = chooseBody(provider_->isLoading(), provider_->hasError(), order, bodyWidth());
  setBodyPage(next);
  if (next == Body::normal) refreshNormal();
  Q_EMIT refreshed();
}

void OrderViewScreen::refreshTopBar() {
  const Order& order = provider_->order();
  toolbar_->setTitle(order.name.isEmpty() ? ovText("pedido") : order.name);
  toolbar_->setBackResult(QVariant::fromValue(order));
  const Permission permission = [this](const QString& alias) { return can(alias); };
  const QList<TopBarEntry> entries = topBarEntries(order, permission);
  for (int i = 0; i < topButtons_.size(); ++i) {
    auto* button = static_cast<KitIconButton*>(topButtons_[i]);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [i](const TopBarEntry& e) { return int(e.action) == i; });
    const bool shown = found != entries.end();
    button->setVisible(shown);
    if (!shown) continue;
    button->setToolTip(Translations::tr(found->tooltipKey));
    button->setEnabled(found->enabled);
    button->setOpacity(found->enabled ? 1.0 : 0.4);
  }
}

void OrderViewScreen::refreshBanner() {
  const bool show = provider_->isOfflineData() && !provider_->offlineBannerDismissed();
  banner_->setVisible(show);
}

QWidget* OrderViewScreen::bodyWidget() const {
  return stack_->currentWidget();
}

void OrderViewScreen::setBodyPage(Body body) {
  const Body previous = body_;
  body_ = body;
  switch (body) {
    case Body::loading:
      stack_->setCurrentWidget(loadingPage_);
      return;
    case Body::narrow:
      stack_->setCurrentWidget(narrowPage_);
      return;
    case Body::normal:
      stack_->setCurrentWidget(normalPage_);
      return;
    case Body::error:
    case Body::waiterCall:
    case Body::closedTable:
      break;
  }
  // The message pages are small: made afresh for what they show now. The
  // old one goes once its click (if any) has finished.
  Q_UNUSED(previous);
  QWidget* page = makeMessagePage(body);
  stack_->addWidget(page);
  stack_->setCurrentWidget(page);
  if (messagePage_) {
    stack_->removeWidget(messagePage_);
    messagePage_->deleteLater();
  }
  messagePage_ = page;
}

QWidget* OrderViewScreen::makeMessagePage(Body body) {
  const Order& order = provider_->order();
  QPointer<OrderViewScreenProvider> holder(provider_);
  if (body == Body::error) {
    ErrorPageOptions options;
    options.maxWidth = kViewErrorWidth;
    if (provider_->error()) {
      options.message = *provider_->error();
    } else {
      options.message = ovText("erro_nao_foi_possivel_carregar");
      options.buttonText = ovText("tentar_novamente");
      options.onPressed = [holder] {
        if (holder) fireAndForget(holder->loadOrder());
      };
    }
    auto* page = centredIn(new ErrorPage(options), stack_);
    page->setObjectName(QStringLiteral("orderViewError"));
    return page;
  }

  if (body == Body::waiterCall) {
    auto* page = new QWidget(stack_);
    page->setObjectName(QStringLiteral("orderViewWaiterCall"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kViewMargin, kViewMargin, kViewMargin, kViewMargin);
    column->setSpacing(kViewMargin);
    auto* totals = new TotalOrderWidget(order, true, [holder](const Order&) {
      if (holder) fireAndForget(holder->onChangeStatus());
    });
    totals->setConfiguration(TotalsConfiguration::fromSession(session_.auth));
    // The waiter call's details: no change of attendant from here.
    OrderViewDetails::Options details;
    details.order = order;
    details.isAdmin = can(QString());
    auto* detailsWidget = new OrderViewDetails(std::move(details));
    if (session_.api && session_.feedback) {
      detailsWidget->connectActions(*session_.api, *session_.feedback, session_.launcher,
                                    session_.auth);
    }
    totals->setDetails(detailsWidget);
    column->addWidget(centredIn(totals, page));
    totals->setFixedWidth(kViewMessageWidth);
    ErrorPageOptions options;
    options.maxWidth = kViewMessageWidth;
    options.message = ovText("solicitado_atendimento");
    options.color = kViewAmberText;
    options.image = ovIcon(QStringLiteral("notifications_active"));
    options.buttonText = ovText("confirmar");
    options.buttonImage = ovIcon(QStringLiteral("check"));
    options.buttonColor = kViewAmberButton;
    options.onPressed = [holder] {
      if (holder) fireAndForget(holder->confirmWaiterCall());
    };
    column->addWidget(centredIn(new ErrorPage(options), page), 1);
    return page;
  }

  // A closed table: clean it first when it needs cleaning, else start serving.
  ErrorPageOptions options;
  options.maxWidth = kViewMessageWidth;
  if (order.needsCleaning) {
    options.message = ovText("mesa_necessita_limpeza");
    options.color = kViewCleaningText;
    options.image = ovIcon(QStringLiteral("cleaning"));
    options.buttonText = ovText("confirmar_limpeza");
    options.buttonImage = ovIcon(QStringLiteral("check"));
    options.buttonColor = kViewDeepPurple;
    options.onPressed = [holder] {
      if (holder) fireAndForget(holder->finishCleaning());
    };
  } else {
    const QColor tone = KitTheme::brandPalette().l40;
    options.message = ovText("mesa_fechada_inicie_atendimento");
    options.color = tone;
    options.image = ovIcon(QStringLiteral("menu"));
    options.buttonText = ovText("iniciar_atendimento");
    options.buttonImage = ovIcon(QStringLiteral("lock_open"));
    options.buttonColor = tone;
    options.onPressed = [holder] {
      if (holder) fireAndForget(holder->startService());
    };
  }
  auto* page = centredIn(new ErrorPage(options), stack_);
  page->setObjectName(QStringLiteral("orderViewClosedTable"));
  return page;
}

std::pair<int, int> OrderViewScreen::sideWeights() const {
  return {normalRow_->stretch(0), normalRow_->stretch(1)};
}

void OrderViewScreen::refreshNormal() {
  const int items = bodyWidth() >= kWideWidth ? 7 : 6;
  if (normalRow_->stretch(0) != items) normalRow_->setStretch(0, items);
  refreshItemsSide();
  rebuildSide();
}

OrderLineSession OrderViewScreen::lineSession() const {
  if (session_.lineSession) return session_.lineSession();
  OrderLineSession line;
  line.useKds = useKds();
  line.editOrderItem = can(QStringLiteral("edit_order_item"));
  line.changeOrderItemPrice = can(QStringLiteral("change_order_item_price"));
  line.deleteOrderItemAdditional = can(QStringLiteral("delete_order_item_additional"));
  line.deleteOrderItemLockedKds = can(QStringLiteral("delete_order_item_locked_kds"));
  line.launchRetroactiveOrder = can(QStringLiteral("launch_retroactive_order"));
  line.feedback = session_.feedback;
  return line;
}

QWidget* OrderViewScreen::makeCard(const OrderItem& item, int index, QWidget* parent) {
  QPointer<OrderViewScreenProvider> holder(provider_);
  const Order& order = provider_->order();
  const Permission permission = [this](const QString& alias) { return can(alias); };
  OrdersCardItem::Options options;
  options.item = item;
  options.index = index;
  options.onAmountChanged = [holder](const OrderItem& changed, int) {
    if (holder) fireAndForget(holder->updateItem(changed));
  };
  options.onDelete = [holder](const OrderItem& line, int) {
    if (holder) fireAndForget(holder->alertDeleteItem(line));
  };
  options.onDeleteAdditional = [holder](const OrderItem& line, int,
                                        const OrderItemAdditional& additional, int) {
    if (holder) fireAndForget(holder->alertDeleteAdditional(line, additional));
  };
  options.onAddAdditional = [holder](const OrderItem& line, int) {
    if (holder) fireAndForget(holder->alertAddAdditional(line));
  };
  options.onEdit = [holder](const OrderItem& line, int) {
    if (holder) fireAndForget(holder->alertChangeAmount(line));
  };
  options.onPrint = [holder](const OrderItem& line) {
    if (holder) fireAndForget(holder->printItem(line));
  };
  options.onCheck = [holder](int at, bool value) {
    if (holder) holder->checkItem(at, value);
  };
  options.editable = order.canChange();
  options.canDelete = mayDelete(order, item, useKds(), permission);
  if (!cardSession_) cardSession_ = lineSession();
  return new OrdersCardItem(std::move(options), *cardSession_, parent);
}

void OrderViewScreen::updateCard(QWidget* card, const OrderItem& item, int index) {
  auto* shown = qobject_cast<OrdersCardItem*>(card);
  if (!shown) return;
  const Order& order = provider_->order();
  const OrderItem& before = shown->item();
  const Permission permission = [this](const QString& alias) { return can(alias); };
  const bool editable = order.canChange();
  const std::optional<bool> canDelete = mayDelete(order, item, useKds(), permission);
  // Only the local marks changed: no rebuild of the card. A lock or unlock
  // of the order changes no line, yet every card's buttons follow it.
  if (before.id == item.id && before.toMap() == item.toMap() && shown->editable() == editable &&
      shown->canDelete() == canDelete) {
    if (before.isBusy != item.isBusy) shown->setBusy(item.isBusy);
    if (before.isSelected != item.isSelected) shown->setSelected(item.isSelected);
    return;
  }
  shown->setItem(item, index, editable, canDelete);
}

void OrderViewScreen::refreshItemsSide() {
  const Order& order = provider_->order();
  if (order.items.empty()) {
    // No lines: the empty view instead of the tabs.
    const bool canChange = order.canChange();
    if (!emptyPage_ || emptyCanChange_ != canChange) {
      ErrorPageOptions options;
      options.maxWidth = kViewErrorWidth;
      options.icon = KitIcon::Inbox;
      if (canChange) {
        options.message = ovText("nenhum_produto_encontrado");
        options.buttonText = ovText("adicionar_item");
        options.buttonIcon = KitIcon::Add;
        QPointer<OrderViewScreenProvider> holder(provider_);
        options.onPressed = [holder] {
          if (holder) fireAndForget(holder->selectProduct());
        };
      } else {
        options.message = ovText("nenhumResultadoEncontrado");
      }
      QWidget* page = centredIn(new ErrorPage(options), itemsStack_);
      page->setObjectName(QStringLiteral("orderViewEmpty"));
      itemsStack_->addWidget(page);
      if (emptyPage_) {
        itemsStack_->removeWidget(emptyPage_);
        emptyPage_->deleteLater();
      }
      emptyPage_ = page;
      emptyCanChange_ = canChange;
    }
    itemsStack_->setCurrentWidget(emptyPage_);
    shownRevision_ = ~quint64(0);
    return;
  }
  itemsStack_->setCurrentWidget(tabsPage_);

  const Permission permission = [this](const QString& alias) { return can(alias); };
  QStringList labels;
  const QStringList keys = tabKeys(permission);
  for (const QString& key : keys) labels.append(Translations::tr(key));
  tabBar_->setLabels(labels);
  int tab = std::clamp(provider_->tabIndex(), 0, int(keys.size()) - 1);
  tabBar_->setSelected(tab);

  if (pagesWithAudit_ != int(keys.size())) {
    // The pages: the lines, the receipt, and the audit log when allowed.
    QList<QWidget*> pages;
    itemsList_ = new OrderItemsList(
        [this](const OrderItem& item, int index, QWidget* parent) {
          return makeCard(item, index, parent);
        },
        [this](QWidget* card, const OrderItem& item, int index) { updateCard(card, item, index); });
    pages.append(itemsList_);
    auto* receiptScroll = new QScrollArea;
    receiptScroll->setObjectName(QStringLiteral("orderViewReceipt"));
    receiptScroll->setFrameShape(QFrame::NoFrame);
    receiptScroll->setWidgetResizable(true);
    receiptScroll->viewport()->setAutoFillBackground(false);
    auto* receiptHost = new QWidget;
    receiptHost->setAutoFillBackground(false);
    auto* receiptRow = new QHBoxLayout(receiptHost);
    receiptRow->setContentsMargins(8, 8, 8, 16);
    summary_ = new OrderSummaryReceiptCard(order, receiptHost);
    summary_->setMaximumWidth(560);
    receiptRow->addWidget(summary_, 1, Qt::AlignTop | Qt::AlignHCenter);
    receiptScroll->setWidget(receiptHost);
    pages.append(receiptScroll);
    if (keys.size() > 2) {
      // The log's holder is made once, when the tab first exists, and lives
      // as long as the screen.
      if (!auditLogs_ && session_.api) {
        auditLogs_ = new AuditLogsTabProvider(*session_.api, order.id, session_.feedback, this);
      }
      auto* log = new AuditLogsTabWidget(auditLogs_);
      if (ImageCacheManager* cache = CacheConfigApp::findEternalCache()) {
        log->setAvatarSource(avatarsFrom(cache, log));
      }
      pages.append(log);
    }
    pager_->setPages(pages, tab);
    pagesWithAudit_ = int(keys.size());
    shownRevision_ = ~quint64(0);
  }
  if (!pager_->isAnimating() && pager_->currentIndex() != tab) pager_->jumpTo(tab);

  if (shownRevision_ != provider_->orderRevision()) {
    // Another order (or the session changed): the cards take it afresh.
    cardSession_.reset();
    itemsList_->setItems(order.items);
    summary_->setOrder(order);
    shownRevision_ = provider_->orderRevision();
  } else {
    itemsList_->updateItems(order.items);
  }
}

QWidget* OrderViewScreen::makeAcceptOrDeclinePanel(QWidget* parent) {
  const Order& order = provider_->order();
  if (!order.isOnlineMenuPending() || !session_.api) return nullptr;
  const bool table = order.orderType == OrderTypeEnum::table;
  if (!table && !can(QStringLiteral("access_online_orders"))) return nullptr;
  QPointer<OrderViewScreenProvider> holder(provider_);
  AcceptOrDeclineOrderProviderBase::Deps deps{*session_.api, session_.feedback, {}};
  deps.replyErrors = [](const Json& reply) { fireAndForget(Alerts::showAlertListError(reply)); };
  auto onAccept = [holder](Order accepted) {
    if (holder) holder->setOrder(std::move(accepted));
  };
  auto onDecline = [holder](Order declined) {
    if (holder) holder->declineOrder(std::move(declined));
  };
  if (table) {
    auto* provider = new AcceptOrDeclineOnlineTableOrderWidgetProvider(
        std::move(deps), order, std::move(onAccept), std::move(onDecline));
    return new AcceptOrDeclineOnlineTableOrderWidget(provider, parent);
  }
  OrderPaymentsDeps payments;
  payments.api = session_.api;
  payments.feedback = session_.feedback;
  payments.session = session_.auth;
  payments.launcher = session_.launcher;
  QPointer<QWidget> context(this);
  auto* provider = new AcceptOrDeclineOnlineOrderWidgetProvider(
      std::move(deps), order, std::move(onAccept), std::move(onDecline),
      [payments, context](Order pending) {
        return AcceptOrDeclineOnlineOrderWidget::openDeclineForm(payments, context,
                                                                 std::move(pending));
      });
  return new AcceptOrDeclineOnlineOrderWidget(provider, parent);
}

void OrderViewScreen::rebuildSide() {
  const Order& order = provider_->order();
  const Permission permission = [this](const QString& alias) { return can(alias); };
  QPointer<OrderViewScreenProvider> holder(provider_);
  const bool canChange = order.canChange();

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("orderViewSideContent"));
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kGridGap);

  // 1. Totals, with the order's details above the figures.
  auto* totals = new TotalOrderWidget(
      order, true,
      [holder](const Order&) {
        if (holder) fireAndForget(holder->onChangeStatus());
      },
      {}, content);
  totals->setConfiguration(TotalsConfiguration::fromSession(session_.auth));
  OrderViewDetails::Options details;
  details.order = order;
  details.isAdmin = can(QString());
  details.onAttendantTap = [holder] {
    if (holder) fireAndForget(holder->changeAttendant());
  };
  auto* detailsWidget = new OrderViewDetails(std::move(details));
  if (session_.api && session_.feedback) {
    detailsWidget->connectActions(*session_.api, *session_.feedback, session_.launcher,
                                  session_.auth);
  }
  totals->setDetails(detailsWidget);
  column->addWidget(totals);

  // 2. A pending online-menu order: accept or decline it here.
  if (QWidget* panel = makeAcceptOrDeclinePanel(content)) column->addWidget(panel);

  // 3. Send to the kitchen display.
  const bool kdsAllowed = useKds() && can(QStringLiteral("kds_access"));
  if (canChange && !order.closeDate && kdsAllowed) {
    const bool unsent = hasUnsentLines(order);
    KitFlatButton::Look look;
    look.fill = Qt::transparent;
    look.foreground =
        unsent ? KitTheme::current().primary : kit::withAlpha(KitTheme::current().onSurface, 0.4);
    look.image = ovIcon(QStringLiteral("send"));
    look.iconFirst = true;
    look.height = 40;
    look.textSize = 14;
    auto* send = new KitFlatButton(ovText("enviar_para_cozinha"), look, content);
    send->setObjectName(QStringLiteral("sendToKitchen"));
    connect(send, &QAbstractButton::clicked, this, [holder, unsent] {
      if (!holder) return;
      fireAndForget(unsent ? holder->sendToKitchen() : holder->showNoItemsTutorial());
    });
    column->addWidget(send);
  }
  if (kdsAllowed && order.status == QStringLiteral("opened")) column->addSpacing(kGridGap);

  // 4. Add a product.
  ModernButtonOptions add;
  add.label = ovText("adicionar_produto");
  add.icon = ovIcon(QStringLiteral("add"));
  add.filled = true;
  add.disabled = !canChange;
  add.onTap = [holder] {
    if (holder) fireAndForget(holder->selectProduct());
  };
  auto* addButton = new ModernButton(add, content);
  addButton->setObjectName(QStringLiteral("addProduct"));
  column->addWidget(addButton);

  // 5. The action grid, two columns.
  auto* grid = new QWidget(content);
  grid->setObjectName(QStringLiteral("orderViewActionGrid"));
  auto* gridLayout = new QGridLayout(grid);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->setHorizontalSpacing(int(kGridGap));
  gridLayout->setVerticalSpacing(int(kGridGap));
  gridLayout->setColumnStretch(0, 1);
  gridLayout->setColumnStretch(1, 1);
  const QList<GridEntry> entries = gridEntries(order, permission);
  for (int i = 0; i < entries.size(); ++i) {
    const GridEntry& entry = entries[i];
    ModernButtonOptions options;
    options.label = Translations::tr(entry.labelKey);
    options.icon = ovIcon(entry.icon);
    options.disabled = entry.disabled;
    options.scheme = entry.scheme;
    const GridAction action = entry.action;
    options.onTap = [holder, action] {
      if (!holder) return;
      switch (action) {
        case GridAction::archive:
          fireAndForget(holder->alertArchiveOrder());
          break;
        case GridAction::delivery:
          fireAndForget(holder->alertConfirmDelevery());
          break;
        case GridAction::print:
          fireAndForget(holder->alertPrint(holder->order()));
          break;
        case GridAction::discount:
          fireAndForget(holder->alertDiscount());
          break;
        case GridAction::percentage:
          fireAndForget(holder->alertPercentage());
          break;
        case GridAction::split:
          fireAndForget(holder->splitAccountBottomSheet());
          break;
        case GridAction::couvert:
          fireAndForget(holder->defineCouvert());
          break;
        case GridAction::options:
          fireAndForget(holder->openMenu());
          break;
      }
    };
    auto* button = new ModernButton(options, grid);
    button->setObjectName(QStringLiteral("gridAction_%1").arg(int(action)));
    gridLayout->addWidget(button, i / 2, i % 2);
  }
  column->addWidget(grid);
  column->addStretch(1);

  QWidget* old = sideScroll_->takeWidget();
  sideScroll_->setWidget(content);
  if (old) old->deleteLater();
  sideContent_ = content;

  // 6. Paying, pinned under the panel.
  if (payButton_) {
    payHost_->removeWidget(payButton_);
    payButton_->deleteLater();
  }
  if (can(QStringLiteral("close_order_payment"))) {
    ModernButtonOptions pay;
    pay.label = canChange ? ovText("pagar") : ovText("pagamentos");
    pay.icon = ovIcon(QStringLiteral("payments"));
    pay.filled = true;
    pay.raised = true;
    pay.scheme = ButtonColorScheme::tertiary;
    pay.onTap = [holder] {
      if (holder) fireAndForget(holder->payOrder());
    };
    auto* button = new ModernButton(pay, sidePanel_);
    button->setObjectName(QStringLiteral("payOrder"));
    payHost_->addWidget(button);
    payButton_ = button;
  }
}

void OrderViewScreen::onTabEntered(int index) {
  // The audit log reloads its first page on every entry.
  if (index == kAuditLogTab && auditLogs_) fireAndForget(auditLogs_->refreshOnEnter());
}

void OrderViewScreen::onKey(int key) {
  const Order& order = provider_->order();
  switch (key) {
    case Qt::Key_F1:
      fireAndForget(provider_->alertPrint(order));
      break;
    case Qt::Key_F2:
      if (can(QStringLiteral("close_order_payment"))) fireAndForget(provider_->payOrder());
      break;
    case Qt::Key_F5:
      if (order.canChange()) fireAndForget(provider_->selectProduct());
      break;
    default:
      break;
  }
}

void OrderViewScreen::showShortcuts() {
  auto* dialog = new KitDialog(window());
  dialog->setObjectName(QStringLiteral("orderViewShortcuts"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(true);
  QWidget* card = dialog->card();
  card->setMaximumWidth(420);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 20, 24, 12);
  column->setSpacing(8);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  auto* icon = new QLabel(card);
  icon->setPixmap(
      KitPainting::tinted(ovIcon(QStringLiteral("keyboard")), 24, kit::kText, devicePixelRatioF()));
  titleRow->addWidget(icon);
  auto* title = new QLabel(ovText("atalhos_do_teclado"), card);
  title->setTextFormat(Qt::PlainText);
  title->setFont(kit::font(18, 700));
  titleRow->addWidget(title, 1);
  column->addLayout(titleRow);
  column->addSpacing(8);
  column->addWidget(shortcutKeyRow(QStringLiteral("F1"), ovText("imprimir"), card));
  column->addWidget(shortcutKeyRow(QStringLiteral("F2"), ovText("pagar"), card));
  column->addWidget(shortcutKeyRow(QStringLiteral("F5"), ovText("adicionar_produto"), card));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  KitFlatButton::Look look;
  look.fill = Qt::transparent;
  look.foreground = KitTheme::current().primary;
  look.height = 40;
  look.textSize = 14;
  auto* close = new KitFlatButton(ovText("fechar"), look, card);
  close->setObjectName(QStringLiteral("shortcutsClose"));
  connect(close, &QAbstractButton::clicked, dialog, &QDialog::accept);
  buttons->addWidget(close);
  column->addLayout(buttons);
  dialog->open();
}

// ---- events -------------------------------------------------------------------

void OrderViewScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const Body wanted =
      chooseBody(provider_->isLoading(), provider_->hasError(), provider_->order(), bodyWidth());
  const int items = bodyWidth() >= kWideWidth ? 7 : 6;
  if (wanted != body_ || (body_ == Body::normal && normalRow_->stretch(0) != items)) refresh();
}

void OrderViewScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setFocus(Qt::OtherFocusReason);
}

}  // namespace zunaro
