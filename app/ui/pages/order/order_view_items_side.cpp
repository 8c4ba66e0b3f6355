/*
 * Shows the lines side of the order view: a tab bar over a pager with the order's lines, its
 * receipt and, if permitted, its audit log, or an empty view when the order has no lines. The
 * constructor builds only the frame; refresh() reads the provider's order, makes the pages and has
 * to run again after a change. User actions go the other way, from cards and tabs to the provider.
 * shownRevision_ records which order revision the cards hold and decides between a full refill and
 * an update in place. The provider is kept as a plain pointer and has to outlive the calls made
 * here.
 */
#include "pages/order/order_view_items_side.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

#include "pages/order/audit_logs_tab_widget.h"
#include "pages/order/order_items_list.h"
#include "pages/order/order_view_pager.h"
#include "pages/order/order_view_rules.h"
#include "pages/order/order_view_screen_look.h"
#include "provider/audit_logs_tab_provider.h"
#include "provider/order_view_screen_provider.h"
#include "singleton/cache_config_app.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/image_cache_manager.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/holder_view.h"
#include "widgets/order_editing/orders_card_item.h"
#include "widgets/order_view/order_summary_receipt_card.h"
#include "widgets/order_view/order_view_tab_bar.h"

namespace zunaro {
namespace {

// The actors' photos from the permanent image cache: a picture decoded
// already shows at once; another is fetched once, and the log repaints when
// it arrives. A failed address is not asked for again.
AuditLogAvatarSource avatarsFrom(ImageCacheManager* cache, QWidget* log) {
  // The avatars are 28 pixels: decoded for up to twice that many device
  // pixels, whatever size the photo was uploaded at.
  static constexpr QSize kAvatarBox(56, 56);
  // Shared by the returned source and its copies, so that an address asked for through one of them
  // counts for the others.
  auto asked = std::make_shared<QSet<QString>>();
  QPointer<ImageCacheManager> images(cache);
  QPointer<QWidget> page(log);
  return [images, page, asked](const QUrl& url) -> std::optional<QPixmap> {
    if (!images) return std::nullopt;
    const QString address = url.toString();
    const QImage known = images->memoryImage(address, kAvatarBox);
    if (!known.isNull()) return QPixmap::fromImage(known);
    if (asked->contains(address)) return std::nullopt;
    // Recorded before the fetch starts, so repaints that come while it is running do not start a
    // second one for the same address.
    asked->insert(address);
    fireAndForget([](QPointer<ImageCacheManager> images, QPointer<QWidget> page,
                     QString address) -> QCoro::Task<void> {
      if (!images) co_return;
      QCoro::Task<ImageCacheManager::Result> fetched = images->getImage(address, kAvatarBox);
      // The result itself is not used. The repaint below calls the source again, and the picture
      // is then taken from the memory cache at the same box size.
      co_await std::move(fetched);
      if (page) page->update();
    }(images, page, address));
    return std::nullopt;
  };
}

}  // namespace

OrderViewItemsSide::OrderViewItemsSide(OrderViewScreenProvider* provider, OrderViewSession session,
                                       QWidget* parent)
    : QWidget(parent), provider_(provider), session_(std::move(session)) {
  setObjectName(QStringLiteral("orderViewItemsSide"));
  auto* itemsColumn = new QVBoxLayout(this);
  itemsColumn->setContentsMargins(0, 0, 0, 0);
  itemsStack_ = new QStackedWidget(this);
  itemsColumn->addWidget(itemsStack_);
  tabsPage_ = new QWidget(itemsStack_);
  auto* tabsColumn = new QVBoxLayout(tabsPage_);
  tabsColumn->setContentsMargins(0, 0, 0, 0);
  tabsColumn->setSpacing(12);
  // The bar starts without labels and the pager without pages; refresh() supplies both once the
  // permissions are read.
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
  // The provider asks for the animation and the pager carries it out, so a tab change decided in
  // the provider moves the pages without this class stepping in.
  connect(provider_, &OrderViewScreenProvider::tabAnimationRequested, pager_,
          &OrderViewPager::animateTo);
}

OrderViewItemsSide::~OrderViewItemsSide() {
  // Disposed at most once: the log's holder may never have been made, or may have been disposed
  // already.
  if (auditLogs_ && !auditLogs_->isDisposed()) auditLogs_->dispose();
}

// Reached from a tap on the bar and from a swipe, in both cases after the provider has been told
// the new index. Does nothing while the log's holder does not exist.
void OrderViewItemsSide::onTabEntered(int index) {
  // The audit log reloads its first page on every entry.
  if (index == OrderViewRules::kAuditLogTab && auditLogs_) {
    fireAndForget(auditLogs_->refreshOnEnter());
  }
}

OrderLineSession OrderViewItemsSide::lineSession() const {
  // A session that brings its own line session wins; the permissions below are read only without
  // one.
  if (session_.lineSession) return session_.lineSession();
  OrderLineSession line;
  line.useKds = session_.kds();
  line.editOrderItem = session_.allows(QStringLiteral("edit_order_item"));
  line.changeOrderItemPrice = session_.allows(QStringLiteral("change_order_item_price"));
  line.deleteOrderItemAdditional = session_.allows(QStringLiteral("delete_order_item_additional"));
  line.deleteOrderItemLockedKds = session_.allows(QStringLiteral("delete_order_item_locked_kds"));
  line.launchRetroactiveOrder = session_.allows(QStringLiteral("launch_retroactive_order"));
  line.feedback = session_.feedback;
  return line;
}

// Makes a card whose buttons call the provider's line and print actions. The callbacks hold the
// provider weakly, so a press that arrives after it is gone does nothing, and none of them changes
// the card itself: changes come back through refresh().
QWidget* OrderViewItemsSide::makeCard(const OrderItem& item, int index, QWidget* parent) {
  QPointer<OrderViewScreenProvider> holder(provider_);
  const Order& order = provider_->order();
  const OrderViewRules::Permission permission = [this](const QString& alias) {
    return session_.allows(alias);
  };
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
  options.canDelete = OrderViewRules::mayDelete(order, item, session_.kds(), permission);
  // Built for the first card and reused for the rest, which spares reading the permissions for
  // each line. refresh() drops it when the order revision changes.
  if (!cardSession_) cardSession_ = lineSession();
  return new OrdersCardItem(std::move(options), *cardSession_, parent);
}

void OrderViewItemsSide::updateCard(QWidget* card, const OrderItem& item, int index) {
  auto* shown = qobject_cast<OrdersCardItem*>(card);
  // Widgets of another type are left alone.
  if (!shown) return;
  const Order& order = provider_->order();
  const OrderItem& before = shown->item();
  const OrderViewRules::Permission permission = [this](const QString& alias) {
    return session_.allows(alias);
  };
  const bool editable = order.canChange();
  const std::optional<bool> canDelete =
      OrderViewRules::mayDelete(order, item, session_.kds(), permission);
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

void OrderViewItemsSide::refresh() {
  const Order& order = provider_->order();
  if (order.items.empty()) {
    // No lines: the empty view instead of the tabs.
    const bool canChange = order.canChange();
    // Kept between calls and rebuilt only when the order's right to change flips, since the
    // message and the add button depend on it.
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
        itemsStack_->removeWidget(emptyPage_);
        // Deleted later, not at once, because this may run while the old page's own button is
        // still handling its press.
        emptyPage_->deleteLater();
      }
      emptyPage_ = page;
      emptyCanChange_ = canChange;
    }
    itemsStack_->setCurrentWidget(emptyPage_);
    // No real revision is expected to equal the highest quint64, so the lines are set afresh when
    // they return. If revision 7 was shown before the list emptied, finding 7 again would
    // otherwise skip the refill.
    shownRevision_ = ~quint64(0);
    return;
  }
  itemsStack_->setCurrentWidget(tabsPage_);

  const OrderViewRules::Permission permission = [this](const QString& alias) {
    return session_.allows(alias);
  };
  QStringList labels;
  const QStringList keys = OrderViewRules::tabKeys(permission);
  for (const QString& key : keys) labels.append(Translations::tr(key));
  tabBar_->setLabels(labels);
  // Keeps the index inside the tabs on show: with two tabs, an index of 2 becomes 1. There has to
  // be at least one key, since std::clamp needs its upper bound not to lie below the lower one.
  int tab = std::clamp(provider_->tabIndex(), 0, int(keys.size()) - 1);
  tabBar_->setSelected(tab);

  // The number of tabs tells whether the pages still fit. When a permission adds or removes the
  // audit log, the whole set is made again, and itemsList_ and summary_ then point to the new
  // widgets.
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
    // The lines and the receipt take the first two tabs, so a third key means the audit log.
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
    // The new list of lines is still empty; this makes the revision check below fill it even
    // though the order itself did not change.
    shownRevision_ = ~quint64(0);
  }
  // A running animation is left to finish, as a jump in the middle of it would cut the movement
  // short. Otherwise the pager is brought to the tab the bar shows.
  if (!pager_->isAnimating() && pager_->currentIndex() != tab) pager_->jumpTo(tab);

  if (shownRevision_ != provider_->orderRevision()) {
    // Another order (or the session changed): the cards take it afresh.
    cardSession_.reset();
    itemsList_->setItems(order.items);
    summary_->setOrder(order);
    shownRevision_ = provider_->orderRevision();
  } else {
    // Same revision: the lines go to the list as an update, where updateCard can change a mark
    // without building the card again.
    itemsList_->updateItems(order.items);
  }
}

}  // namespace zunaro
