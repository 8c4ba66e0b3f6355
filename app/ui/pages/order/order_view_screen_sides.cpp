/*
 * Builds the two sides of the normal body and keeps them in step with the holder. refreshNormal
 * sets the width ratio, then updates the items side in place where it can and replaces the
 * contents of the side panel outright. The items side remembers the order revision and the number
 * of tabs it last showed, and compares them on each pass, so the cards can stay when only local
 * marks have changed. The cards and action buttons do not alter the screen themselves: they call
 * the holder through guarded pointers, and a later refresh reads the result back from its order.
 */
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
#include <utility>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "pages/mobile/mobile_page.h"
#include "pages/order/audit_logs_tab_widget.h"
#include "pages/order/order_items_list.h"
#include "pages/order/order_view_dialogs.h"
#include "pages/order/order_view_print_sheet.h"
#include "pages/order/order_view_screen_look.h"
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
#include "widgets/kit/holder_view.h"
#include "main/app_sessions.h"

// The order view's two sides: the lines with their tabs, and the side panel
// (details, totals, the actions).

namespace zunaro {
namespace {

// The actors' photos from the permanent image cache: a picture decoded
// already shows at once; another is fetched once, and the log repaints when
// it arrives. A failed address is not asked for again.
AuditLogAvatarSource avatarsFrom(ImageCacheManager* cache, QWidget* log) {
  // The avatars are 28 pixels: decoded for up to twice that many device
  // pixels, whatever size the photo was uploaded at.
  static constexpr QSize kAvatarBox(56, 56);
  // Shared, so that copies of the returned function use one set, and so that the function can add
  // to it although its captures are const.
  auto asked = std::make_shared<QSet<QString>>();
  QPointer<ImageCacheManager> images(cache);
  QPointer<QWidget> page(log);
  return [images, page, asked](const QUrl& url) -> std::optional<QPixmap> {
    if (!images) return std::nullopt;
    const QString address = url.toString();
    const QImage known = images->memoryImage(address, kAvatarBox);
    if (!known.isNull()) return QPixmap::fromImage(known);
    if (asked->contains(address)) return std::nullopt;
    // Marked before the fetch starts, not when it ends. With three log rows showing the same
    // photo, the first call marks the address and fetches; the other two find it marked and return
    // nothing until the repaint.
    asked->insert(address);
    // The pointers and the address are passed as parameters, not captured: this lambda is a
    // temporary, and its captures would be gone once the coroutine resumes, while parameters are
    // kept in the coroutine's own frame.
    fireAndForget([](QPointer<ImageCacheManager> images, QPointer<QWidget> page,
                     QString address) -> QCoro::Task<void> {
      if (!images) co_return;
      QCoro::Task<ImageCacheManager::Result> fetched = images->getImage(address, kAvatarBox);
      co_await std::move(fetched);
      // The log may have been closed during the wait, hence the test after it. The result is not
      // looked at: the repaint asks the source again, and the marked address keeps a failed fetch
      // from starting over in a loop.
      if (page) page->update();
    }(images, page, address));
    return std::nullopt;
  };
}

// The holder's step behind each button of the action grid but printing.
using GridStep = QCoro::Task<void> (OrderViewOrderActions::*)();
// A new grid action needs a row here unless its click is handled apart, as printing is. An action
// without a row does nothing when clicked and reports no error.
const std::pair<OrderViewScreen::GridAction, GridStep> kGridSteps[] = {
    {OrderViewScreen::GridAction::archive, &OrderViewOrderActions::alertArchiveOrder},
    {OrderViewScreen::GridAction::delivery, &OrderViewOrderActions::alertConfirmDelevery},
    {OrderViewScreen::GridAction::discount, &OrderViewOrderActions::alertDiscount},
    {OrderViewScreen::GridAction::percentage, &OrderViewOrderActions::alertPercentage},
    {OrderViewScreen::GridAction::split, &OrderViewOrderActions::splitAccountBottomSheet},
    {OrderViewScreen::GridAction::couvert, &OrderViewOrderActions::defineCouvert},
    {OrderViewScreen::GridAction::options, &OrderViewOrderActions::openMenu},
};

}  // namespace

// Read back from the layout, so there is no second copy to keep in step: index 0 is the items
// side, index 1 the side panel.
std::pair<int, int> OrderViewScreen::sideWeights() const {
  return {normalRow_->stretch(0), normalRow_->stretch(1)};
}

void OrderViewScreen::refreshNormal() {
  // The items side weighs 7 from kWideWidth upwards, that width included, and 6 below it. The
  // weight is written only when it differs, which spares a new layout pass.
  const int items = bodyWidth() >= kWideWidth ? 7 : 6;
  if (normalRow_->stretch(0) != items) normalRow_->setStretch(0, items);
  refreshItemsSide();
  rebuildSide();
}

// A line session supplied by the session's own function is used whole, and none of the permissions
// below are mixed into it.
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

// Called by the items list whenever it needs a new card. The callbacks hand the line itself to the
// holder and ignore the index, except onCheck, which marks by position and runs at once without a
// task.
QWidget* OrderViewScreen::makeCard(const OrderItem& item, int index, QWidget* parent) {
  QPointer<OrderViewScreenProvider> holder(provider_);
  const Order& order = provider_->order();
  const Permission permission = [this](const QString& alias) { return can(alias); };
  OrdersCardItem::Options options;
  options.item = item;
  options.index = index;
  options.onAmountChanged = [holder](const OrderItem& changed, int) {
    if (holder) fireAndForget(holder->lineActions().updateItem(changed));
  };
  options.onDelete = [holder](const OrderItem& line, int) {
    if (holder) fireAndForget(holder->lineActions().alertDeleteItem(line));
  };
  options.onDeleteAdditional = [holder](const OrderItem& line, int,
                                        const OrderItemAdditional& additional, int) {
    if (holder) fireAndForget(holder->lineActions().alertDeleteAdditional(line, additional));
  };
  options.onAddAdditional = [holder](const OrderItem& line, int) {
    if (holder) fireAndForget(holder->lineActions().alertAddAdditional(line));
  };
  options.onEdit = [holder](const OrderItem& line, int) {
    if (holder) fireAndForget(holder->lineActions().alertChangeAmount(line));
  };
  options.onPrint = [holder](const OrderItem& line) {
    if (holder) fireAndForget(holder->printActions().printItem(line));
  };
  options.onCheck = [holder](int at, bool value) {
    if (holder) holder->checkItem(at, value);
  };
  options.editable = order.canChange();
  options.canDelete = mayDelete(order, item, useKds(), permission);
  // Made with the first card and shared by the ones after it, so the permissions are not asked
  // again for each card. A change of rights reaches new cards only once refreshItemsSide has
  // cleared it.
  if (!cardSession_) cardSession_ = lineSession();
  return new OrdersCardItem(std::move(options), *cardSession_, parent);
}

// Brings a standing card up to date for the items list: marks alone are set one by one, anything
// else goes through setItem. A widget of another type is left alone.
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

// Works in steps that build on each other: the empty view if there are no lines, then the tab
// labels, then the pages if the set of tabs changed, and last the lines. The page step must come
// before the line step, as it creates itemsList_ and summary_.
void OrderViewScreen::refreshItemsSide() {
  const Order& order = provider_->order();
  if (order.items.empty()) {
    // No lines: the empty view instead of the tabs.
    const bool canChange = order.canChange();
    // Text and button depend on canChange, so the page is kept until that answer flips.
    if (!emptyPage_ || emptyCanChange_ != canChange) {
      ErrorPageOptions options;
      options.maxWidth = kViewErrorWidth;
      options.icon = KitIcon::Inbox;
      if (canChange) {
        options.message = ovText("nenhum_produto_encontrado");
        options.buttonText = ovText("adicionar_item");
        options.buttonIcon = KitIcon::Add;
        options.onPressed =
            holderAction(&provider_->lineActions(), &OrderViewLineActions::selectProduct);
      } else {
        options.message = ovText("nenhumResultadoEncontrado");
      }
      QWidget* page = centredIn(new ErrorPage(options), itemsStack_);
      page->setObjectName(QStringLiteral("orderViewEmpty"));
      itemsStack_->addWidget(page);
      if (emptyPage_) {
        // removeWidget only takes the page out of the stack and does not delete it. deleteLater
        // then leaves time for an event the old page may still be handling, such as a click on its
        // button.
        itemsStack_->removeWidget(emptyPage_);
        emptyPage_->deleteLater();
      }
      emptyPage_ = page;
      emptyCanChange_ = canChange;
    }
    itemsStack_->setCurrentWidget(emptyPage_);
    // Stands for nothing shown. When lines come back, it differs from the holder's revision, so
    // the list is filled afresh.
    shownRevision_ = ~quint64(0);
    return;
  }
  itemsStack_->setCurrentWidget(tabsPage_);

  const Permission permission = [this](const QString& alias) { return can(alias); };
  QStringList labels;
  const QStringList keys = tabKeys(permission);
  for (const QString& key : keys) labels.append(Translations::tr(key));
  tabBar_->setLabels(labels);
  // The holder's index may point at a tab that is not allowed: index 2 with two keys becomes 1.
  // There are at least two keys, so the upper bound is never below the lower one.
  int tab = std::clamp(provider_->tabIndex(), 0, int(keys.size()) - 1);
  tabBar_->setSelected(tab);

  // Despite its name this holds the number of tabs the pages were built for, 2 or 3. The pages are
  // built again only when the audit log's permission is gained or lost.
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
    // Lets the host follow the width of the view, so the receipt is centred in it once its maximum
    // width is reached.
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
      // Without a cache the log gets no avatar source from here.
      if (ImageCacheManager* cache = CacheConfigApp::findEternalCache()) {
        log->setAvatarSource(avatarsFrom(cache, log));
      }
      pages.append(log);
    }
    pager_->setPages(pages, tab);
    pagesWithAudit_ = int(keys.size());
    // The new list has no lines yet. Forgetting the revision makes the step below fill it even if
    // the order is unchanged.
    shownRevision_ = ~quint64(0);
  }
  // A slide in progress is not cut short; if the index still differs at a later refresh, the jump
  // is made then.
  if (!pager_->isAnimating() && pager_->currentIndex() != tab) pager_->jumpTo(tab);

  if (shownRevision_ != provider_->orderRevision()) {
    // Another order (or the session changed): the cards take it afresh.
    cardSession_.reset();
    // The cached session is cleared first, so that a card made from here on takes the current
    // rights and not the old ones.
    itemsList_->setItems(order.items);
    summary_->setOrder(order);
    shownRevision_ = provider_->orderRevision();
  } else {
    // With the same revision only local marks can be new, so the list passes the lines on to the
    // standing cards through updateCard.
    itemsList_->updateItems(order.items);
  }
}

// Returns null when there is nothing to decide, and the caller then adds no panel. A table's
// pending order is offered without a permission check here, while any other type also needs
// access_online_orders.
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
  // The table branch has returned by now, so the values it moves from are still whole here. The
  // decline form opens later, so its lambda holds a copy of the payment settings and a guarded
  // pointer to the screen.
  auto* provider = new AcceptOrDeclineOnlineOrderWidgetProvider(
      std::move(deps), order, std::move(onAccept), std::move(onDecline),
      [payments, context](Order pending) {
        return AcceptOrDeclineOnlineOrderWidget::openDeclineForm(payments, context,
                                                                 std::move(pending));
      });
  return new AcceptOrDeclineOnlineOrderWidget(provider, parent);
}

// Makes everything anew from the current order, then swaps it for the old widgets. Values captured
// by the buttons, such as unsent, therefore match the order on display. Nothing a user sets in
// these widgets outlives a refresh, so lasting state belongs in the holder.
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
        if (holder) fireAndForget(holder->orderActions().onChangeStatus());
      },
      {}, content);
  totals->setConfiguration(TotalsConfiguration::fromSession(session_.auth));
  OrderViewDetails::Options details;
  details.order = order;
  details.isAdmin = can(QString());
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
  auto* actions = new QWidget(sidePanel_);
  actions->setObjectName(QStringLiteral("orderViewSideActions"));
  auto* actionColumn = new QVBoxLayout(actions);
  actionColumn->setContentsMargins(0, 0, 0, 0);
  actionColumn->setSpacing(kGridGap);

  // 3. Send to the kitchen display.
  const bool kdsAllowed = useKds() && can(QStringLiteral("kds_access"));
  // The button needs all of these: an order that can change and has no close date, the kitchen
  // display in use, and the permission for it.
  if (canChange && !order.closeDate && kdsAllowed) {
    const bool unsent = hasUnsentLines(order);
    KitFlatButton::Look look;
    look.fill = Qt::transparent;
    look.foreground = kit::withAlpha(KitTheme::current().onSurface, 0.4);
    if (unsent) look.themeForeground = KitThemeColor::primary();
    look.image = ovIcon(QStringLiteral("send"));
    look.iconFirst = true;
    look.height = 40;
    look.textSize = 14;
    auto* send = new KitFlatButton(ovText("enviar_para_cozinha"), look, actions);
    send->setObjectName(QStringLiteral("sendToKitchen"));
    // The button stays clickable with nothing to send. If two of three lines have a ticket, unsent
    // is true and the click sends; once all three have one, it calls showNoItemsTutorial instead.
    connect(send, &QAbstractButton::clicked, this, [holder, unsent] {
      if (!holder) return;
      fireAndForget(unsent ? holder->orderActions().sendToKitchen()
                           : holder->orderActions().showNoItemsTutorial());
    });
    actionColumn->addWidget(send);
  }
  if (kdsAllowed && order.status == QStringLiteral("opened")) actionColumn->addSpacing(kGridGap);

  // 4. Add a product.
  ModernButtonOptions add;
  add.label = ovText("adicionar_produto");
  add.icon = ovIcon(QStringLiteral("add"));
  add.filled = true;
  // An order that cannot change keeps the button in place, but disabled.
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
    // Copied because entry refers into a local list that is gone by the time of the click.
    const GridAction action = entry.action;
    options.onTap = [holder, action] {
      if (!holder) return;
      // Printing is handed the order; every other button runs its step.
      if (action == GridAction::print) {
        // The order is read at the click, not when the button was made.
        fireAndForget(holder->printActions().alertPrint(holder->order()));
        return;
      }
      for (const auto& [known, step] : kGridSteps) {
        if (known == action) fireAndForget((holder->orderActions().*step)());
      }
    };
    auto* button = new ModernButton(options, grid);
    // The name carries the number of the enum value, so reordering GridAction renames the buttons
    // for whatever finds them by name.
    button->setObjectName(QStringLiteral("gridAction_%1").arg(int(action)));
    // Filled row by row: index 4 lands in row 2, column 0. Even indexes are on the left, which is
    // what the colours chosen in gridEntries rely on.
    gridLayout->addWidget(button, i / 2, i % 2);
  }
  actionColumn->addWidget(grid);

  // Taken out first because setWidget would delete the old content on the spot, perhaps while one
  // of its own widgets is still handling the event that led here.
  QWidget* old = sideScroll_->takeWidget();
  sideScroll_->setWidget(content);
  if (old) old->deleteLater();
  sideContent_ = content;
  // The cast is unchecked, so the side panel's layout has to remain a QVBoxLayout.
  auto* sideColumn = static_cast<QVBoxLayout*>(sidePanel_->layout());
  if (sideActions_) {
    // Out of the screen at once, as the old totals are: only the new
    // actions are found on it.
    sideColumn->removeWidget(sideActions_);
    sideActions_->hide();
    sideActions_->setParent(nullptr);
    sideActions_->deleteLater();
  }
  // Placed right after the scroll area and not at the end, so that whatever follows in the panel
  // stays below the actions.
  sideColumn->insertWidget(sideColumn->indexOf(sideScroll_) + 1, actions);
  sideActions_ = actions;

  // 6. Paying, pinned under the panel.
  if (payButton_) {
    payHost_->removeWidget(payButton_);
    payButton_->deleteLater();
  }
  if (can(QStringLiteral("close_order_payment"))) {
    ModernButtonOptions pay;
    // The button opens the same step in both cases and is not disabled: an order that cannot
    // change only gets the other label.
    pay.label = canChange ? ovText("pagar") : ovText("pagamentos");
    pay.icon = ovIcon(QStringLiteral("payments"));
    pay.filled = true;
    pay.raised = true;
    pay.scheme = ButtonColorScheme::tertiary;
    pay.onTap = holderAction(&provider_->orderActions(), &OrderViewOrderActions::payOrder);
    auto* button = new ModernButton(pay, sidePanel_);
    button->setObjectName(QStringLiteral("payOrder"));
    payHost_->addWidget(button);
    payButton_ = button;
  }
}

}  // namespace zunaro
