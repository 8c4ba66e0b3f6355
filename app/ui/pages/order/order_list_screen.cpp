/*
 * Lays out the frame for a list of orders and keeps it in step with a provider it owns. Each
 * provider change runs refresh, which picks the loading, error, empty or content page and, for
 * content, loads the orders into the grid. The filter bar, card menu, retry button, refresh button
 * and F5 all act on the provider, and the screen changes when the provider reports back. The
 * skeleton is made only while the loading page is wanted, with columns that fit the body's width.
 */
#include "pages/order/order_list_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <vector>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "provider/order_list_screen_provider.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "utils/order_utils/order_utils.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/loading_more.h"
#include "pages/order/order_tab_body.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/orders/closed_order_filter_widget.h"
#include "provider/closed_order_filter_widget_provider.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"
#include "widgets/kit/holder_view.h"
#include "main/app_sessions.h"

namespace zunaro {

// Each limit belongs to the wider step: 699 gives 4 columns and 700 gives 5, 1299 gives 7 and 1300
// gives 9. The grid and the skeleton both use this, so the placeholders line up with the cards
// that replace them.
int OrderListScreen::columnsFor(int width) {
  if (width < 700) return 4;
  if (width < 1000) return 5;
  if (width < 1300) return 7;
  return 9;
}

void OrderListScreen::setCardSession(const AuthProvider* session) {
  grid_->setEnvironment(OrderCardEnvironment::fromSession(session));
}

OrderListDeps OrderListScreen::depsFrom(AppScope& scope) {
  Feedback* feedback = &scope.get<Feedback>();
  // The delete callback keeps a plain pointer to the Feedback, so the scope's Feedback must
  // outlive the returned dependencies.
  return OrderListDeps{scope.get<Api>(), scope.get<ConfigurationsSingleton>().store(), *feedback,
                       [feedback](const Order& order, int index, std::function<void()> onConfirm) {
                         // The confirmation hands back an index, which is dropped because
                         // onConfirm takes no argument.
                         OrderUtils::alertDelete(*feedback, index, order,
                                                 [onConfirm](int) { onConfirm(); });
                       },
                       scope.find<ErrorLogger>()};
}

ToolbarDeps OrderListScreen::toolbarFrom(AppScope& scope) {
  return toolbarDepsFrom(scope);
}

OrderListScreen::OrderListScreen(OrderListScreenProvider* provider, OrderListScreenLook look,
                                 Feedback* feedback, ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent), provider_(provider), look_(std::move(look)) {
  // From here on the provider is deleted together with the screen, so the caller must not delete
  // it.
  provider_->setParent(this);
  // Lets the screen take focus by click or Tab; without focus here or in a child, F5 would not
  // reach keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);

  KitIconButton::Options refreshOptions;
  refreshOptions.symbol = KitIcon::Refresh;
  refreshOptions.color = kit::kSurface;
  refreshOptions.tooltip = Translations::tr(QStringLiteral("atualizar"));
  refreshOptions.onPressed = [this] { refreshList(); };
  auto* refreshAction = new KitIconButton(refreshOptions, this);
  refreshAction->setObjectName(QStringLiteral("refreshAction"));
  ToolbarAppOptions bar;
  bar.title = look_.title;
  bar.actions = {refreshAction};
  bar.deps = toolbar;
  toolbar_ = new ToolbarApp(bar, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(toolbar_);

  // The card: centred, at most kMaxWidth wide.
  auto* content = new QWidget(this);
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(16, 16, 16, 16);
  inner->setSpacing(12);
  // The provider is a child of this screen like the widgets are, and children are deleted one
  // after another. The guard covers callbacks that might run once the provider is already gone.
  QPointer<OrderListScreenProvider> holder(provider_);
  filterBar_ = new ClosedOrderFilterWidget(new ClosedOrderFilterWidgetProvider(
                                               provider_->filter(),
                                               [holder](const OrderFilter& filter) {
                                                 if (holder) holder->onFilter(filter);
                                               },
                                               feedback),
                                           provider_->api(), feedback,
                                           look_.hidePaymentMethodFilter, content);
  inner->addWidget(filterBar_);

  skeletonHost_ = new QWidget(content);
  new QVBoxLayout(skeletonHost_);
  skeletonHost_->layout()->setContentsMargins(0, 0, 0, 0);
  // Both kinds of empty view are kept as a plain QWidget, so the rest of the screen need not know
  // which one was chosen.
  if (look_.emptyAsError) {
    ErrorPageOptions emptyOptions;
    emptyOptions.message = look_.emptyText;
    emptyPage_ = new ErrorPage(emptyOptions, content);
  } else {
    EmptyPageOptions emptyOptions;
    emptyOptions.message = look_.emptyText;
    emptyOptions.icon = KitIcon::Inbox;
    emptyPage_ = new EmptyPage(emptyOptions, content);
  }
  emptyPage_->setObjectName(QStringLiteral("orderListEmpty"));
  gridPage_ = new QWidget(content);

  ListPagesOptions pages;
  pages.loading = skeletonHost_;
  pages.error.message = look_.errorText;
  pages.error.buttonText = look_.errorButton;
  pages.error.onPressed = [this] {
    // Starting over goes through reload, like the refresh button; otherwise loadItems is called
    // directly.
    if (look_.retryFromFirstPage) {
      refreshList();
    } else {
      fireAndForget(provider_->loadItems());
    }
  };
  pages.empty = emptyPage_;
  pages.content = gridPage_;
  body_ = new ListPages(std::move(pages), content);
  body_->setObjectName(QStringLiteral("orderListBody"));
  body_->errorPage()->setObjectName(QStringLiteral("orderListError"));

  auto* gridColumn = new QVBoxLayout(gridPage_);
  gridColumn->setContentsMargins(0, 0, 0, 0);
  gridColumn->setSpacing(0);
  grid_ = new OrderGridView(feedback, nullptr, gridPage_);
  OrderGridShape shape;
  shape.columns = &OrderListScreen::columnsFor;
  shape.aspectRatio = kAspectRatio;
  shape.mainAxisSpacing = look_.mainAxisSpacing;
  shape.crossAxisSpacing = look_.crossAxisSpacing;
  grid_->setShape(shape);
  OrderCardCallbacks callbacks;
  callbacks.onOrderReturned = [holder](const Order& order) {
    if (holder) holder->replaceItem(order);
  };
  callbacks.onMenuSelected = [this, holder](const Order& order, const QString& action) {
    if (!holder) return;
    // The row is looked up by id at the moment of the choice, because a refresh may have moved the
    // order since its card was drawn.
    holder->popUpMenuClick(order, grid_->orders()->rowOf(order.id), action);
  };
  grid_->setCallbacks(std::move(callbacks));
  // Puts the grid into the column and returns the loading-more row that refresh switches on and
  // off.
  loadingMore_ =
      addOrderTabGrid(gridColumn, grid_, provider_,
                      holderAction(provider_, &OrderListScreenProvider::loadMore), gridPage_);
  inner->addWidget(body_, 1);

  auto* card = new CardApp(content, this);
  // The card alone has a stretch factor, so it grows first; once it reaches its maximum, the two
  // spacers share the rest and centre it. A 1600 wide window leaves 1568 inside the margins, so
  // 184 on each side of the 1200 wide card.
  card->setMaximumWidth(kMaxWidth);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(16, 16, 16, 16);
  row->addStretch(0);
  row->addWidget(card, 1);
  row->addStretch(0);
  column->addLayout(row, 1);

  // Linked last, because refresh uses the body, the grid and the loading-more row, which must
  // exist by then.
  holderLink_.follow(this, provider_, &OrderListScreen::refresh);
}

QWidget* OrderListScreen::currentBody() const {
  return body_->currentWidget();
}

void OrderListScreen::refreshList() {
  provider_->reload();
}

// Keeps the present skeleton while the column count is unchanged. Deleting the old one also takes
// it out of the host's layout, and on the first call the pointer is null, which delete ignores.
void OrderListScreen::rebuildSkeleton() {
  const int columns = columnsFor(body_->width());
  if (skeleton_ && columns == skeletonColumns_) return;
  delete skeleton_;
  DefaultSkeletonOptions options;
  options.itemCount = kSkeletonCards;
  options.crossAxisCount = columns;
  options.childAspectRatio = kAspectRatio;
  options.spacing = look_.crossAxisSpacing;
  skeleton_ = new DefaultSkeleton(options, skeletonHost_);
  skeletonHost_->layout()->addWidget(skeleton_);
  skeletonColumns_ = columns;
}

void OrderListScreen::refresh() {
  if (provider_->isDisposed()) return;
  const QList<Order>& items = provider_->items();
  const ListPage page =
      listPageFor(provider_->isLoading(), provider_->hasError(), !items.isEmpty());
  if (page == ListPage::loading) rebuildSkeleton();
  // Drops the old cards, so the next orders to arrive are not taken for an added page.
  if (page == ListPage::empty) grid_->orders()->setOrders({});
  if (page != ListPage::content) {
    body_->showPage(page);
    return;
  }
  // A page appended keeps the scroll position.
  const int scrolled = grid_->verticalScrollBar()->value();
  // Counts as an added page only if the grid had rows, there are now more, and the first order is
  // the same. Going from 30 to 60 orders with the same first id keeps the position; a new order at
  // the top does not.
  const bool appended = int(items.size()) > grid_->orders()->rowCount() &&
                        grid_->orders()->rowCount() > 0 &&
                        items.first().id == grid_->orders()->orders().front().id;
  grid_->orders()->setOrders(std::vector<Order>(items.begin(), items.end()));
  body_->showPage(ListPage::content);
  if (appended) {
    // Item views put off their layout. Without doing it now, the scroll bar would still have its
    // old range and could cut the restored value short.
    grid_->doItemsLayout();
    grid_->verticalScrollBar()->setValue(scrolled);
  }
  // Reached only with content on show, since the row sits on the grid's page.
  loadingMore_->setLoading(provider_->isLoadingMore());
}

void OrderListScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    refreshList();
    return;
  }
  // Other keys go to the base class, which ignores those it does not handle so that a parent can
  // get them.
  QWidget::keyPressEvent(event);
}

void OrderListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // With another page on show nothing is rebuilt; refresh checks the column count again when
  // loading next starts.
  if (body_->shownPage() == ListPage::loading) rebuildSkeleton();
}

}  // namespace zunaro
