/*
 * Assembles the order screen and keeps it in step with its holder, provider_. build() creates the
 * toolbar, the offline banner and a stack of bodies once; after that a change signal from the
 * holder or the session leads through scheduleRefresh to refresh(), which picks a body by the
 * rules and updates what is visible. User input goes the other way: buttons and keys start steps
 * on the holder, and the screen follows when the holder signals a change. The loading, narrow and
 * normal pages live as long as the screen, while message pages are rebuilt. provider_ and session_
 * must be filled before build() runs.
 */
#include "pages/order/order_view_screen.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "pages/mobile/mobile_page.h"
#include "pages/order/order_view_dialogs.h"
#include "pages/order/order_view_message_page.h"
#include "pages/order/order_view_print_sheet.h"
#include "pages/order/order_view_screen_look.h"
#include "provider/auth_provider.h"
#include "provider/dashboard_streams.h"
#include "provider/order_view_screen_provider.h"
#include "service/api/api.h"
#include "service/live/order_websocket_handler.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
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
#include "main/app_sessions.h"

namespace zunaro {
namespace {

// One key of the shortcuts dialog: the key cap and what it does.
QWidget* shortcutKeyRow(const QString& key, const QString& description, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(12);
  auto* cap = new QLabel(key, row);
  QFont mono = QFont(QStringLiteral("DejaVu Sans Mono"));
  // The style hint lets Qt pick another monospaced font where this family is not installed.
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

// ---- construction ------------------------------------------------------------

OrderViewScreen::OrderViewScreen(AppScope& scope, const QVariant& arguments, QWidget* parent)
    : QWidget(parent) {
  Feedback* feedback = &scope.get<Feedback>();
  OrderWebSocketHandler* handler = &scope.get<OrderWebSocketHandler>();
  auto* auth = scope.authProvider();
  QPointer<AuthProvider> session(auth);
  // The session is asked on each call through a weak pointer, so nothing is cached here, and with
  // the session gone the answer is no.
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
  // Shares the callback set above, so the holder and the widgets read the KDS setting alike;
  // session_.useKds must be filled before this.
  deps.useKds = session_.useKds;
  // release() hands the holder over as a bare pointer; build() makes the screen its parent, which
  // then deletes it.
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
  // The holder passed in becomes the screen's child in build(), so the screen owns it from here
  // on.
  build();
}

OrderViewScreen::~OrderViewScreen() {
  // Runs before the QWidget base deletes the child widgets and the holder, so dispose() happens
  // while they still exist; a holder already disposed is not disposed again.
  if (provider_ && !provider_->isDisposed()) provider_->dispose();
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
  // The holder's step each button runs (none: the lock only tells, the
  // shortcuts are the screen's own).
  using Step = QCoro::Task<void> (OrderViewOrderActions::*)();
  // Rows must stand in the order of TopAction: refreshTopBar pairs button i with the entry whose
  // action has the value i, so decline, value 4, must be the fifth row.
  const struct {
    TopAction action;
    const char* icon;
    KitIcon symbol;
    Step step;
  } buttons[] = {
      {TopAction::unlock, "lock", KitIcon::None, &OrderViewOrderActions::unlockOrder},
      {TopAction::locked, "lock", KitIcon::None, nullptr},
      {TopAction::refresh, "", KitIcon::Refresh, nullptr},
      {TopAction::shortcuts, "keyboard", KitIcon::None, nullptr},
      {TopAction::decline, "cancel", KitIcon::None, &OrderViewOrderActions::declineOrderModal},
      {TopAction::closeTable, "lock", KitIcon::None, &OrderViewOrderActions::stopService}};
  for (const auto& entry : buttons) {
    KitIconButton::Options options;
    options.symbol = entry.symbol;
    if (entry.symbol == KitIcon::None) options.icon = ovIcon(QString::fromUtf8(entry.icon));
    options.size = 30;
    options.color = kit::kSurface;
    const TopAction action = entry.action;
    // The captures are copies, as entry ends with the loop. A row with a step runs it; refresh and
    // shortcuts are told apart by action, and locked falls through to nothing.
    options.onPressed = [this, action, step = entry.step] {
      if (step) {
        fireAndForget((provider_->orderActions().*step)());
      } else if (action == TopAction::refresh) {
        fireAndForget(provider_->loadOrder());
      } else if (action == TopAction::shortcuts) {
        showShortcuts();
      }
    };
    auto* button = new KitIconButton(options, this);
    button->setObjectName(QStringLiteral("topAction_%1").arg(int(action)));
    // Stays hidden until refreshTopBar finds an entry for it.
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
  // The stack holds the host, not the skeleton, so the member is moved to the host; setBodyPage
  // passes it to setCurrentWidget, which needs a page of the stack.
  loadingPage_ = loadingHost;

  narrowPage_ = new MobilePage(session_.launcher, stack_);
  narrowPage_->setObjectName(QStringLiteral("orderViewNarrow"));
  stack_->addWidget(narrowPage_);

  // The normal body: the items side and the side panel.
  normalPage_ = new QWidget(stack_);
  normalPage_->setObjectName(QStringLiteral("orderViewNormal"));
  normalRow_ = new QHBoxLayout(normalPage_);
  normalRow_->setContentsMargins(kViewMargin, kViewMargin, kViewMargin, kViewMargin);
  normalRow_->setSpacing(kViewMargin);

  itemsSide_ = new OrderViewItemsSide(provider_, session_, normalPage_);
  sidePanel_ = new OrderViewSidePanel(provider_, session_, this, normalPage_);

  // Weights 6 and 4 aim at 60 percent of the shared width for the items side; refreshNormal raises
  // the 6 to 7 on wide bodies, which is 7/11 or about 64 percent.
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
  // A change of session can change permissions and the KDS setting, which the callbacks read anew;
  // a screen built without a notifier follows the holder alone.
  if (session_.notifier) {
    connect(session_.notifier, &NotifierDefault::changed, this, &OrderViewScreen::scheduleRefresh);
  }
  // The holder asks to close; the order it sends becomes the route's result.
  connect(provider_, &OrderViewScreenProvider::closeRequested, this,
          [this](const Order& order) { kit::closeRoute(this, QVariant::fromValue(order)); });
  // Called directly, not scheduled, so a body is chosen before the constructor returns.
  refresh();
}

// ---- refreshing ---------------------------------------------------------------

// Changes arrive in bursts (busy on, order, busy off) and often from a
// control's own click: the screen follows once the event loop is free, never
// under the control that is still handling its click.
void OrderViewScreen::scheduleRefresh() {
  // Three signals in one turn of the event loop lead to one refresh: the first sets the flag, the
  // other two return here.
  if (refreshPending_) return;
  refreshPending_ = true;
  // With this as the context object the timer does nothing if the screen is destroyed first.
  QTimer::singleShot(0, this, [this] {
    // Cleared before refreshing, so a change signalled during refresh() schedules another pass
    // instead of being lost.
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
  // The two sides are brought up to date only when shown; changes made under another body are
  // taken in by the refresh that returns to normal.
  if (next == Body::normal) refreshNormal();
  Q_EMIT refreshed();
}

void OrderViewScreen::refreshTopBar() {
  const Order& order = provider_->order();
  toolbar_->setTitle(order.name.isEmpty() ? ovText("pedido") : order.name);
  // Going back hands over the latest order, not the one from when the bar was built.
  toolbar_->setBackResult(QVariant::fromValue(order));
  const Permission permission = [this](const QString& alias) { return can(alias); };
  const QList<TopBarEntry> entries = topBarEntries(order, permission);
  for (int i = 0; i < topButtons_.size(); ++i) {
    auto* button = static_cast<KitIconButton*>(topButtons_[i]);
    // Here i is both the button's position and the TopAction value, as laid down by the table in
    // build().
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

std::pair<int, int> OrderViewScreen::sideWeights() const {
  return {normalRow_->stretch(0), normalRow_->stretch(1)};
}

void OrderViewScreen::refreshNormal() {
  // A body 1150 wide gets 7, one of 1149 gets 6. The side panel's weight stays 4.
  const int items = bodyWidth() >= kWideWidth ? 7 : 6;
  if (normalRow_->stretch(0) != items) normalRow_->setStretch(0, items);
  itemsSide_->refresh();
  sidePanel_->refresh();
}

void OrderViewScreen::refreshBanner() {
  // Once dismissed the banner stays hidden, though the data may still be offline, until the holder
  // clears offlineBannerDismissed.
  const bool show = provider_->isOfflineData() && !provider_->offlineBannerDismissed();
  banner_->setVisible(show);
}

QWidget* OrderViewScreen::bodyWidget() const {
  return stack_->currentWidget();
}

void OrderViewScreen::setBodyPage(Body body) {
  const Body previous = body_;
  // resizeEvent compares against body_, so it is set here, ahead of the early returns for the
  // lasting pages.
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
  QWidget* page = makeOrderViewMessagePage(body, provider_, session_, stack_);
  // The new page is added and shown before the old one leaves, so the stack never falls back to
  // another page in between.
  stack_->addWidget(page);
  stack_->setCurrentWidget(page);
  if (messagePage_) {
    // removeWidget takes the page out of the stack without deleting it, hence the deleteLater.
    // After a switch to a lasting body the last message page stays in the stack, hidden, until the
    // next one replaces it.
    stack_->removeWidget(messagePage_);
    messagePage_->deleteLater();
  }
  messagePage_ = page;
}

void OrderViewScreen::onKey(int key) {
  const Order& order = provider_->order();
  // F2 depends on a permission, F5 on the state of the order, and F1 on neither.
  switch (key) {
    case Qt::Key_F1:
      fireAndForget(provider_->printActions().alertPrint(order));
      break;
    case Qt::Key_F2:
      if (can(QStringLiteral("close_order_payment")))
        fireAndForget(provider_->orderActions().payOrder());
      break;
    case Qt::Key_F5:
      if (order.canChange()) fireAndForget(provider_->lineActions().selectProduct());
      break;
    default:
      break;
  }
}

void OrderViewScreen::showShortcuts() {
  auto* dialog = new KitDialog(window());
  dialog->setObjectName(QStringLiteral("orderViewShortcuts"));
  // The open() at the end returns at once, so the dialog must free itself when closed.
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
  look.themeForeground = KitThemeColor::primary();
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
  // Resizing sends many events, so the body is worked out first and a refresh runs only if it or
  // the items weight changes. With a normal body, going from 800 to 900 refreshes nothing, while
  // crossing 700 or 1150 does. This also keeps a message page from being rebuilt at every step.
  const Body wanted =
      chooseBody(provider_->isLoading(), provider_->hasError(), provider_->order(), bodyWidth());
  const int items = bodyWidth() >= kWideWidth ? 7 : 6;
  if (wanted != body_ || (body_ == Body::normal && normalRow_->stretch(0) != items)) refresh();
}

void OrderViewScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The F keys work only while the focus is within the screen, so it takes the focus when shown.
  setFocus(Qt::OtherFocusReason);
}

}  // namespace zunaro
