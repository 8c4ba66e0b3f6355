/*
 * Builds the counter sale's cart page and connects its holder to the pickers, sheets and routes
 * that a sale goes through. Taps on the cards and buttons call the holder, which opens dialogs
 * through the callbacks the constructor gives it. Changes come back as a signal that starts a
 * zero-length timer, and the timer redraws the cards and the total from the holder's state. The
 * constructor depends on its order: session defaults first, then the callbacks, the holder, the
 * widgets and at last the timer. The cart itself lives in the holder, so the widgets can be
 * rebuilt from it.
 */
#include "pages/quick_sale/quick_sale_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "pages/order/order_items_list.h"
#include "pages/order/order_view_dialogs.h"
#include "pages/quick_sale/quick_sale_payment_sheet.h"
#include "provider/auth_provider.h"
#include "provider/quick_sale_screen_provider.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/additionals/additional_widget_select.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/order_editing/change_order_item_amount_widget.h"
#include "widgets/order_editing/orders_card_item.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "widgets/kit/first_show.h"
#include "widgets/kit/holder_view.h"
#include "provider/payment_method_widget_select_provider.h"
#include "main/app_sessions.h"
#include "widgets/clients/client_list_widget.h"

namespace zunaro {
namespace {

// Turns the scope's services into plain callbacks, so the rest of the screen does not need the
// scope. Permissions and configuration are read at each call and not copied here, so a later
// change to the user shows. Without a signed-in provider, or once it is destroyed, both callbacks
// answer false.
QuickSaleSession quickSaleSessionOf(AppScope& scope) {
  QuickSaleSession session;
  session.toolbar = toolbarDepsFrom(scope);
  session.clientList = clientListDepsFrom(scope);
  Feedback* feedback = &scope.get<Feedback>();
  QPointer<AuthProvider> auth(scope.authProvider());
  session.can = [auth](const QString& alias) { return auth && auth->hasAdminPermission(alias); };
  session.paymentMethodRequired = [auth] {
    return auth && auth->user().company.configuration.paymentMethodRequired;
  };
  if (auth) {
    session.lineSession = OrderLineSession::from(*auth, feedback);
  } else {
    // Without an auth provider the cards still need somewhere to show their messages, so the
    // feedback alone is set.
    session.lineSession.feedback = feedback;
  }
  return session;
}

}  // namespace

QuickSaleScreen::QuickSaleScreen(AppScope& scope, QuickSaleProductChooser chooser, QWidget* parent)
    : QuickSaleScreen(scope.get<Api>(), scope.get<Feedback>(), quickSaleSessionOf(scope),
                      std::move(chooser), parent) {}

QuickSaleScreen::QuickSaleScreen(Api& api, Feedback& feedback, QuickSaleSession session,
                                 QuickSaleProductChooser chooser, QWidget* parent)
    : QWidget(parent),
      session_(std::move(session)),
      feedback_(feedback),
      chooser_(std::move(chooser)) {
  setObjectName(QStringLiteral("quickSaleScreen"));
  // A default is put in only where the caller left the callback empty; one that was given is kept.
  if (!session_.replyErrors) {
    session_.replyErrors = [](const Json& reply) {
      fireAndForget(Alerts::showAlertListError(reply));
    };
  }
  if (!session_.replaceRoute) {
    // The lambda takes the feedback's address and not `this`, because replacing the route may
    // destroy the screen while the lambda runs.
    Feedback* shown = &feedback_;
    session_.replaceRoute = [shown](const QString& route, const QVariantMap& arguments) {
      NavigationService* navigator = NavigationService::find();
      // A service can be registered without having a navigator yet, so both are checked before the
      // replacement is chosen over the feedback's route.
      if (navigator && navigator->navigator()) {
        fireAndForget(navigator->pushReplacementNamed(route, arguments));
      } else {
        fireAndForget(shown->openRoute(route, arguments));
      }
    };
  }

  // The callbacks below can be called late, for instance when a request ends after the screen is
  // closed. Each one that touches the screen checks this guard first and does nothing once it is
  // null.
  QPointer<QuickSaleScreen> self(this);
  QuickSaleDeps deps{api, feedback};
  deps.can = session_.can;
  deps.paymentMethodRequired = session_.paymentMethodRequired;
  deps.replyErrors = session_.replyErrors;
  deps.showLoading = orderViewLoading(QPointer<QWidget>(this));
  // Leaves the sale for the order's own page, passing the whole order as well as its id, and
  // opening it for editing.
  deps.openOrder = [self](const Order& order) {
    if (!self) return;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("order"), QVariant::fromValue(order));
    arguments.insert(QStringLiteral("readOnly"), false);
    arguments.insert(QStringLiteral("id"), order.id);
    // The navigator may delete this screen while it replaces it.
    const auto replace = self->session_.replaceRoute;
    // Called through the local copy, since the member's function object would be destroyed along
    // with the screen in the middle of its own call.
    replace(QStringLiteral("/order"), arguments);
  };
  QuickSaleDialogs& dialogs = deps.dialogs;
  dialogs.productPicker = [self](std::function<void(const QList<OrderItem>&)> onItems) {
    if (self && self->chooser_) self->chooser_(self, std::move(onItems));
  };
  dialogs.editSheet = [self](OrderItem item, std::function<QCoro::Task<bool>(OrderItem)> onSave) {
    if (!self) return;
    ChangeOrderItemAmountWidget::openSheet(self, std::move(item), std::move(onSave),
                                           self->session_.lineSession);
  };
  // Raw pointers, copied into the lambdas: the API and the feedback must outlive this screen.
  Api* client = &api;
  Feedback* told = &feedback;
  dialogs.additionalPicker = [self, client, told](
                                 std::optional<Category> category,
                                 std::function<void(const QList<Additional>&)> onPick) {
    if (self)
      AdditionalWidgetSelect::pick(self, client, told, std::move(category), std::move(onPick));
  };
  dialogs.paymentMethodPicker = [self, client, told](
                                    QList<PaymentMethodTypeEnum> hidden,
                                    std::function<void(const QList<PaymentMethod>&)> onPick) {
    if (!self) return;
    // The picker needs its callback before the dialog around it exists. The callback therefore
    // keeps an empty shared pointer, which is filled when open() returns and is read only when a
    // method is picked.
    auto dialogRef = std::make_shared<QPointer<KitDialog>>();
    auto* picker = new PaymentMethodWidgetSelectProvider(
        client, told,
        [dialogRef, onPick = std::move(onPick)](const QList<PaymentMethod>& methods) {
          // The choice reaches the holder before the dialog closes, and the pointer is checked
          // afterwards in case the callback has already destroyed the dialog.
          if (onPick) onPick(methods);
          if (*dialogRef) (*dialogRef)->accept();
        },
        QStringLiteral("selectItem"), std::move(hidden));
    *dialogRef = PaymentMethodWidgetSelect::open(self, picker);
  };
  dialogs.clientPicker = [self](std::function<void(const Client&)> onPick) {
    if (self) ClientListWidget::pick(self, self->session_.clientList, std::move(onPick));
  };
  dialogs.paymentSheet = [self] {
    if (!self) return;
    // A second request while the sheet is showing is ignored, so a double tap gives one sheet. A
    // sheet that is closed but not yet deleted is not visible, and a new one takes its place.
    if (self->sheet_ && self->sheet_->isVisible()) return;
    // The holder is read from the member at the time of the call; when this lambda is made, it has
    // not been created yet.
    self->sheet_ = QuickSalePaymentSheet::open(self, self->provider_, self->session_.lineSession);
  };
  dialogs.closePaymentSheet = [self] {
    if (self && self->sheet_) self->sheet_->accept();
  };
  // Must come after all the callbacks are set, as they are moved in here, and before build(),
  // whose buttons are bound to the holder.
  provider_ = new QuickSaleScreenProvider(std::move(deps), this);
  build();
  // Deferred: a card's own button may have caused the change, and the
  // cards are made again.
  pendingRefresh_ = new QTimer(this);
  pendingRefresh_->setSingleShot(true);
  pendingRefresh_->setInterval(0);
  connect(pendingRefresh_, &QTimer::timeout, this, &QuickSaleScreen::refresh);
  // Starting a running timer restarts it, so several changes in one turn of the event loop end in
  // a single refresh. Three quick changes, for example, rebuild the cards once.
  connect(provider_, &NotifierDefault::changed, pendingRefresh_, qOverload<>(&QTimer::start));
  // Called directly this first time, so the right page is chosen before the screen is shown.
  refresh();
  // The sale starts in the picker.
  afterFirstShow(this, [this] {
    // Checked when the screen is first shown and not at construction, so a cart filled in between
    // does not get the picker.
    if (!provider_->hasItems()) provider_->openProductPicker();
  });
}

// The sheet goes first, because it shows the holder and must not outlast it. This body runs before
// QWidget deletes the children, so the holder still exists here and can be disposed of in an
// orderly way, once only.
QuickSaleScreen::~QuickSaleScreen() {
  if (sheet_) sheet_->reject();
  if (provider_ && !provider_->isDisposed()) provider_->dispose();
}

// Makes the widgets once; refresh() later only switches between the two pages and fills in the
// cart. It needs the holder and the session's toolbar settings to be in place.
void QuickSaleScreen::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ToolbarAppOptions bar;
  bar.title = Translations::tr("venda_rapida");
  bar.implyLeading = true;
  bar.deps = session_.toolbar;
  toolbar_ = new ToolbarApp(bar, this);
  layout->addWidget(toolbar_);

  // The body keeps to a centred column on wide windows.
  column_ = new QHBoxLayout;
  // Starting margins; resizeEvent() replaces the left and right ones with values taken from the
  // window's width.
  column_->setContentsMargins(16, 12, 16, 16);
  // The cart, or its empty page while nothing is in it: a cart the user
  // fills, not a list that loads, so no loading or error page.
  stack_ = new QStackedWidget(this);
  column_->addWidget(stack_, 1);
  layout->addLayout(column_, 1);

  QPointer<QuickSaleScreenProvider> holder(provider_);
  EmptyPageOptions emptyLook;
  emptyLook.title = Translations::tr("venda_rapida");
  emptyLook.message = Translations::tr("venda_rapida_empty");
  emptyLook.icon = KitIcon::Bolt;
  emptyLook.buttonText = Translations::tr("adicionar_produtos");
  emptyLook.buttonIcon = KitIcon::Add;
  emptyLook.onPressed = holderAction(holder.data(), &QuickSaleScreenProvider::openProductPicker);
  empty_ = new EmptyPage(emptyLook, stack_);
  empty_->setObjectName(QStringLiteral("quickSaleEmpty"));
  stack_->addWidget(empty_);

  cart_ = new QWidget(stack_);
  auto* cart = new QVBoxLayout(cart_);
  cart->setContentsMargins(0, 0, 0, 0);
  cart->setSpacing(12);
  // The list calls back into makeCard() for its cards. Capturing `this` holds because the list is
  // a descendant of this screen and is destroyed with it.
  list_ = new OrderItemsList([this](const OrderItem& item, int index,
                                    QWidget* parent) { return makeCard(item, index, parent); },
                             {}, cart_);
  cart->addWidget(list_, 1);

  auto* bottom = new QFrame(cart_);
  bottom->setObjectName(QStringLiteral("quickSaleBottomBar"));
  // The selector names this one object, so the border and the background are not passed on to the
  // labels and buttons inside.
  bottom->setStyleSheet(
      QStringLiteral("#quickSaleBottomBar { background: white; border-radius: 14px; border: 1px "
                     "solid #E4E4E4; }"));
  auto* bar2 = new QVBoxLayout(bottom);
  bar2->setContentsMargins(18, 14, 18, 16);
  bar2->setSpacing(12);
  auto* totalRow = new QHBoxLayout;
  auto* caption = new QLabel(Translations::tr("total"), bottom);
  caption->setFont(kit::font(18, 600));
  totalRow->addWidget(caption, 1);
  total_ = new QLabel(bottom);
  total_->setObjectName(QStringLiteral("quickSaleTotal"));
  total_->setFont(kit::font(28, 700));
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  totalRow->addWidget(total_);
  bar2->addLayout(totalRow);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  ButtonApp::Options more;
  more.text = Translations::tr("adicionar_mais");
  more.icon = KitPainting::icon(QStringLiteral("add"));
  more.iconSize = 22;
  more.color = Qt::white;
  more.themeTextColor = KitThemeColor::primary();
  more.border = BorderSide{{}, 1.5};
  more.themeBorderColor = KitThemeColor::primary();
  more.radius = 10;
  more.onPressed = holderAction(holder.data(), &QuickSaleScreenProvider::openProductPicker);
  addMore_ = new ButtonApp(more, bottom);
  addMore_->setObjectName(QStringLiteral("quickSaleAddMore"));
  addMore_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ButtonApp::Options charge;
  charge.text = Translations::tr("cobrar");
  charge.icon = KitPainting::icon(QStringLiteral("payments"));
  charge.iconSize = 22;
  charge.themeColor = KitThemeColor::primary();
  charge.textColor = Qt::white;
  charge.radius = 10;
  charge.onPressed = holderAction(holder.data(), &QuickSaleScreenProvider::openPaymentSheet);
  charge_ = new ButtonApp(charge, bottom);
  charge_->setObjectName(QStringLiteral("quickSaleCharge"));
  charge_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  buttons->addWidget(addMore_, 1);
  buttons->addWidget(charge_, 1);
  bar2->addLayout(buttons);
  cart->addWidget(bottom);
  stack_->addWidget(cart_);
}

QWidget* QuickSaleScreen::makeCard(const OrderItem& item, int index, QWidget* parent) {
  QPointer<QuickSaleScreenProvider> holder(provider_);
  OrdersCardItem::Options options;
  options.item = item;
  options.index = index;
  options.editable = true;
  options.onAmountChanged = [holder](const OrderItem& copy, int at) {
    if (holder) holder->updateAmountCart(copy, at);
  };
  options.onEdit = [holder](const OrderItem& line, int at) {
    if (holder) holder->editItem(line, at);
  };
  options.onAddAdditional = [holder](const OrderItem& line, int at) {
    if (holder) holder->addAdditional(line, at);
  };
  options.onDeleteAdditional = [holder](const OrderItem& line, int at,
                                        const OrderItemAdditional& additional, int which) {
    // The holder returns a task here, which is started without waiting; its effect arrives through
    // the change signal.
    if (holder) fireAndForget(holder->deleteAdditional(line, at, additional, which));
  };
  options.onDelete = [holder](const OrderItem&, int at) {
    if (holder) holder->cartDelete(at);
  };
  // Printing and ticking a line mean nothing before the sale exists.
  options.onPrint = [](const OrderItem&) {};
  options.onCheck = [](int, bool) {};
  auto* card = new OrdersCardItem(options, session_.lineSession, parent);
  card->setObjectName(QStringLiteral("quickSaleLine_%1").arg(index));
  return card;
}

void QuickSaleScreen::refresh() {
  // The timer may fire after the holder has been disposed of, and its state must not be read then.
  if (!provider_ || provider_->isDisposed()) return;
  // One copy of the cart serves both the choice of page and the cards, so the two agree.
  const QList<OrderItem> items = provider_->items();
  stack_->setCurrentWidget(items.isEmpty() ? static_cast<QWidget*>(empty_) : cart_);
  list_->setItems(std::vector<OrderItem>(items.begin(), items.end()));
  list_->finishBuilding();
  total_->setText(CurrencyInputMask::formatDouble(provider_->total()));
}

// Gives null for a sheet that is closed but not yet deleted, although sheet_ still points to it.
KitDialog* QuickSaleScreen::paymentSheet() const {
  return sheet_ && sheet_->isVisible() ? sheet_.data() : nullptr;
}

// True from a change of the holder until refresh() starts. Code that reads the cards or the total
// after a change has to wait for false, or it sees the old ones.
bool QuickSaleScreen::refreshPending() const {
  return pendingRefresh_->isActive();
}

bool QuickSaleScreen::showsEmptyPage() const {
  return stack_->currentWidget() == empty_;
}

// Covers just the cards the list has built so far and skips entries of another type, so the result
// can be shorter than the cart.
QList<OrdersCardItem*> QuickSaleScreen::cards() const {
  QList<OrdersCardItem*> found;
  for (int i = 0; i < list_->builtCount(); ++i) {
    if (auto* card = qobject_cast<OrdersCardItem*>(list_->card(i))) found.append(card);
  }
  return found;
}

void QuickSaleScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Wider than the column: the rest is shared out as margins.
  const int side = std::max(16, (width() - kColumnWidth) / 2);
  column_->setContentsMargins(side, 12, side, 16);
}

}  // namespace zunaro
