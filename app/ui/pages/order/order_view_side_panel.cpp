/*
 * Builds the side column of the order view from the order the provider holds, and wires its
 * buttons back to the provider's order, line and print actions. The constructor lays down only the
 * lasting frame: a scroll area, a stretch and a slot for the pay button. refresh() then reads the
 * order and the session's permissions, creates new widgets and swaps them for the previous ones,
 * so no widget is updated in place. Taps start coroutine steps that are not awaited, and a changed
 * order shows here only after another refresh().
 */
#include "pages/order/order_view_side_panel.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

#include "pages/order/order_view_rules.h"
#include "pages/order/order_view_screen_look.h"
#include "provider/accept_or_decline_online_order_widget_provider.h"
#include "provider/order_view_screen_provider.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/holder_view.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_scroll_area.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_view/accept_or_decline_online_order_widget.h"
#include "widgets/order_view/modern_button.h"
#include "widgets/order_view/order_view_details.h"
#include "widgets/order_view/total_order_widget.h"

namespace zunaro {
namespace {

// The holder's step behind each button of the action grid but printing.
using GridStep = QCoro::Task<void> (OrderViewOrderActions::*)();
// Pairs a grid action with a member function pointer, so one tap handler in refresh() serves all
// the buttons. An action that gridEntries() returns but that has no row here, and is not print,
// would give a button that does nothing when tapped.
const std::pair<OrderViewRules::GridAction, GridStep> kGridSteps[] = {
    {OrderViewRules::GridAction::archive, &OrderViewOrderActions::alertArchiveOrder},
    {OrderViewRules::GridAction::delivery, &OrderViewOrderActions::alertConfirmDelevery},
    {OrderViewRules::GridAction::discount, &OrderViewOrderActions::alertDiscount},
    {OrderViewRules::GridAction::percentage, &OrderViewOrderActions::alertPercentage},
    {OrderViewRules::GridAction::split, &OrderViewOrderActions::splitAccountBottomSheet},
    {OrderViewRules::GridAction::couvert, &OrderViewOrderActions::defineCouvert},
    {OrderViewRules::GridAction::options, &OrderViewOrderActions::openMenu},
};

}  // namespace

// The panel starts without totals, actions or pay button; they appear with the first refresh().
// The provider is kept as a plain pointer that refresh() dereferences unchecked, so it must be
// non-null and alive at each call.
OrderViewSidePanel::OrderViewSidePanel(OrderViewScreenProvider* provider, OrderViewSession session,
                                       QWidget* context, QWidget* parent)
    : QWidget(parent), provider_(provider), session_(std::move(session)), context_(context) {
  setObjectName(QStringLiteral("orderViewSidePanel"));
  auto* sideColumn = new QVBoxLayout(this);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  sideColumn->setSpacing(OrderViewRules::kGridGap);
  // The totals scroll when the panel is short; the actions under them
  // (added with the totals) and the pay button stay in view.
  sideScroll_ = new KitScrollArea(this);
  sideScroll_->setObjectName(QStringLiteral("orderViewSideScroll"));
  sideColumn->addWidget(sideScroll_);
  sideColumn->addStretch(1);
  // A nested layout of its own lets refresh() replace the pay button without working out its place
  // in the column.
  payHost_ = new QVBoxLayout;
  payHost_->setContentsMargins(0, 0, 0, 0);
  sideColumn->addLayout(payHost_);
}

QWidget* OrderViewSidePanel::makeAcceptOrDeclinePanel(QWidget* parent) {
  const Order& order = provider_->order();
  // The api check also guards the dereference of session_.api further down, so it has to stay
  // ahead of it.
  if (!order.isOnlineMenuPending() || !session_.api) return nullptr;
  const bool table = order.orderType == OrderTypeEnum::table;
  // Table orders skip this permission; an order of another type gets no panel unless the user
  // holds it.
  if (!table && !session_.allows(QStringLiteral("access_online_orders"))) return nullptr;
  // The callbacks below can run after a request returns, when the order view may be gone. The
  // QPointer turns null once the provider is destroyed, and the reply is then dropped.
  QPointer<OrderViewScreenProvider> holder(provider_);
  AcceptOrDeclineOrderProviderBase::Deps deps{*session_.api, session_.feedback, {}};
  deps.replyErrors = [](const Json& reply) { fireAndForget(Alerts::showAlertListError(reply)); };
  auto onAccept = [holder](Order accepted) {
    if (holder) holder->setOrder(std::move(accepted));
  };
  auto onDecline = [holder](Order declined) {
    if (holder) holder->declineOrder(std::move(declined));
  };
  // Both branches move deps and the two callbacks away. That works because the table branch
  // returns before the second one reads them.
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
  // Captured by value with payments, so the decline form's opener does not depend on this panel;
  // the pointer reads null if the widget has been destroyed by then.
  QPointer<QWidget> context(context_);
  auto* provider = new AcceptOrDeclineOnlineOrderWidgetProvider(
      std::move(deps), order, std::move(onAccept), std::move(onDecline),
      [payments, context](Order pending) {
        return AcceptOrDeclineOnlineOrderWidget::openDeclineForm(payments, context,
                                                                 std::move(pending));
      });
  return new AcceptOrDeclineOnlineOrderWidget(provider, parent);
}

void OrderViewSidePanel::refresh() {
  const Order& order = provider_->order();
  const OrderViewRules::Permission permission = [this](const QString& alias) {
    return session_.allows(alias);
  };
  QPointer<OrderViewScreenProvider> holder(provider_);
  // Read once so that the kitchen button, the add button and the pay label agree within one build.
  const bool canChange = order.canChange();

  // Created without a parent, since the scroll area takes ownership in setWidget() below. The old
  // content stays in place until the new one is complete.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("orderViewSideContent"));
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(OrderViewRules::kGridGap);

  // 1. Totals, with the order's details above the figures.
  auto* totals = new TotalOrderWidget(
      order, true,
      [holder](const Order&) {
        if (holder) fireAndForget(holder->orderActions().onChangeStatus());
      },
      {}, content);
  totals->setConfiguration(TotalsConfiguration::fromSession(session_.auth));
  OrderViewDetails::Options details;
  details.order = order;
  details.isAdmin = session_.allows(QString());
  details.onAttendantTap =
      holderAction(&provider_->orderActions(), &OrderViewOrderActions::changeAttendant);
  auto* detailsWidget = new OrderViewDetails(std::move(details));
  if (session_.api && session_.feedback) {
    detailsWidget->connectActions(*session_.api, *session_.feedback, session_.launcher,
                                  session_.auth);
  }
  totals->setDetails(detailsWidget);
  column->addWidget(totals);

  // 2. A pending online-menu order: accept or decline it here.
  if (QWidget* panel = makeAcceptOrDeclinePanel(content)) column->addWidget(panel);

  // The actions, under the totals' scrolling part: always in view.
  auto* actions = new QWidget(this);
  actions->setObjectName(QStringLiteral("orderViewSideActions"));
  auto* actionColumn = new QVBoxLayout(actions);
  actionColumn->setContentsMargins(0, 0, 0, 0);
  actionColumn->setSpacing(OrderViewRules::kGridGap);

  // 3. Send to the kitchen display.
  const bool kdsAllowed = session_.kds() && session_.allows(QStringLiteral("kds_access"));
  // The kitchen button needs an order that can change and has no close date, plus both the company
  // switch and the user's permission.
  if (canChange && !order.closeDate && kdsAllowed) {
    const bool unsent = OrderViewRules::hasUnsentLines(order);
    KitFlatButton::Look look;
    look.fill = Qt::transparent;
    look.foreground = kit::withAlpha(KitTheme::current().onSurface, 0.4);
    // With nothing unsent the button keeps the faded colour but still takes taps, which then open
    // the tutorial.
    if (unsent) look.themeForeground = KitThemeColor::primary();
    look.image = ovIcon(QStringLiteral("send"));
    look.iconFirst = true;
    look.height = 40;
    look.textSize = 14;
    auto* send = new KitFlatButton(ovText("enviar_para_cozinha"), look, actions);
    send->setObjectName(QStringLiteral("sendToKitchen"));
    // unsent is the value from this build, so the button's look and its tap agree until the next
    // refresh().
    connect(send, &QAbstractButton::clicked, this, [holder, unsent] {
      if (!holder) return;
      fireAndForget(unsent ? holder->orderActions().sendToKitchen()
                           : holder->orderActions().showNoItemsTutorial());
    });
    actionColumn->addWidget(send);
  }
  if (kdsAllowed && order.status == QStringLiteral("opened"))
    actionColumn->addSpacing(OrderViewRules::kGridGap);

  // 4. Add a product.
  ModernButtonOptions add;
  add.label = ovText("adicionar_produto");
  add.icon = ovIcon(QStringLiteral("add"));
  add.filled = true;
  add.disabled = !canChange;
  add.onTap = holderAction(&provider_->lineActions(), &OrderViewLineActions::selectProduct);
  auto* addButton = new ModernButton(add, actions);
  addButton->setObjectName(QStringLiteral("addProduct"));
  actionColumn->addWidget(addButton);

  // 5. The action grid, two columns.
  auto* grid = new QWidget(actions);
  grid->setObjectName(QStringLiteral("orderViewActionGrid"));
  auto* gridLayout = new QGridLayout(grid);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->setHorizontalSpacing(int(OrderViewRules::kGridGap));
  gridLayout->setVerticalSpacing(int(OrderViewRules::kGridGap));
  gridLayout->setColumnStretch(0, 1);
  gridLayout->setColumnStretch(1, 1);
  const QList<OrderViewRules::GridEntry> entries = OrderViewRules::gridEntries(order, permission);
  for (int i = 0; i < entries.size(); ++i) {
    const OrderViewRules::GridEntry& entry = entries[i];
    ModernButtonOptions options;
    options.label = Translations::tr(entry.labelKey);
    options.icon = ovIcon(entry.icon);
    options.disabled = entry.disabled;
    options.scheme = entry.scheme;
    // Copied because entry refers into a list local to refresh(), which no longer exists when the
    // button is tapped.
    const OrderViewRules::GridAction action = entry.action;
    options.onTap = [holder, action] {
      if (!holder) return;
      // Printing is handed the order; every other button runs its step.
      if (action == OrderViewRules::GridAction::print) {
        fireAndForget(holder->printActions().alertPrint(holder->order()));
        return;
      }
      for (const auto& [known, step] : kGridSteps) {
        if (known == action) fireAndForget((holder->orderActions().*step)());
      }
    };
    auto* button = new ModernButton(options, grid);
    // The name carries the enum's number, so reordering GridAction changes the names the buttons
    // are found by.
    button->setObjectName(QStringLiteral("gridAction_%1").arg(int(action)));
    // Fills row by row: entry 0 goes to row 0, column 0, entry 1 to row 0, column 1, and entry 5
    // to row 2, column 1.
    gridLayout->addWidget(button, i / 2, i % 2);
  }
  actionColumn->addWidget(grid);

  // takeWidget() hands the old content back to the caller; without it setWidget() would delete
  // that content at once. deleteLater() waits for the event loop, so a button whose click led here
  // is not destroyed inside its own handler.
  QWidget* old = sideScroll_->takeWidget();
  sideScroll_->setWidget(content);
  if (old) old->deleteLater();
  sideContent_ = content;
  auto* sideColumn = static_cast<QVBoxLayout*>(layout());
  if (sideActions_) {
    // Out of the screen at once, as the old totals are: only the new
    // actions are found on it.
    sideColumn->removeWidget(sideActions_);
    sideActions_->hide();
    sideActions_->setParent(nullptr);
    // Without a parent nothing else owns the old actions, so this call is what frees them.
    sideActions_->deleteLater();
  }
  // The scroll area sits at index 0, so the actions go in at 1, ahead of the stretch and the pay
  // slot.
  sideColumn->insertWidget(sideColumn->indexOf(sideScroll_) + 1, actions);
  sideActions_ = actions;

  // 6. Paying, pinned under the panel.
  if (payButton_) {
    payHost_->removeWidget(payButton_);
    payButton_->deleteLater();
  }
  // Without this permission the old button is still removed above and none replaces it. An order
  // that can't change keeps the button, labelled for its payments instead of for paying.
  if (session_.allows(QStringLiteral("close_order_payment"))) {
    ModernButtonOptions pay;
    pay.label = canChange ? ovText("pagar") : ovText("pagamentos");
    pay.icon = ovIcon(QStringLiteral("payments"));
    pay.filled = true;
    pay.raised = true;
    pay.scheme = ButtonColorScheme::tertiary;
    pay.onTap = holderAction(&provider_->orderActions(), &OrderViewOrderActions::payOrder);
    auto* button = new ModernButton(pay, this);
    button->setObjectName(QStringLiteral("payOrder"));
    payHost_->addWidget(button);
    payButton_ = button;
  }
}

}  // namespace zunaro
