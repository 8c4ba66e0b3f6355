#include "pages/order/order_tab_body.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <vector>

#include "provider/notifier_default.h"
#include "provider/search_box_provider.h"
#include "translations/translations.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"

namespace zunaro {

OrderTabNameSearch orderTabNameSearch(const QString& initial,
                                      std::function<void(const QString&)> setName,
                                      std::function<void()> search, Feedback* feedback,
                                      QWidget* owner, QWidget* parent) {
  OrderTabNameSearch made;
  made.provider = new SearchBoxProvider(
      initial,
      [setName, search](const QString& text) {
        // Only a clear reaches here: the field has no search button.
        setName(text);
        search();
      },
      false, feedback, owner);
  SearchBox::Options options;
  options.hint = Translations::tr(QStringLiteral("descricao_do_pedido"));
  options.hideSearchButton = true;
  options.onChanged = std::move(setName);
  made.box = new SearchBox(made.provider, std::move(options), parent);
  return made;
}

LoadingMore* addOrderTabGrid(QVBoxLayout* column, OrderGridView* grid, NotifierDefault* holder,
                             std::function<void()> loadMore, QWidget* owner) {
  column->addWidget(grid, 1);
  new ScrollLoadMore(grid->verticalScrollBar(), holder, std::move(loadMore), grid);
  auto* loadingMore = new LoadingMore(false, owner);
  column->addWidget(loadingMore);
  return loadingMore;
}

void showOrderTabState(const OrderTabParts& parts, OrderTabState state,
                       const QList<Order>& orders) {
  const bool failed = !state.loading && state.failed;
  const bool listed = !state.loading && !failed && !orders.isEmpty();
  const bool empty = !state.loading && !failed && !listed;
  parts.skeleton->setVisible(state.loading);
  parts.filterCard->setVisible(failed || listed);
  parts.error->setVisible(failed);
  parts.grid->setVisible(listed);
  parts.loadingMore->setLoading(listed && state.loadingMore);
  parts.empty->setVisible(empty);
  if (listed || empty) {
    const int scrolled = parts.grid->verticalScrollBar()->value();
    parts.grid->orders()->setOrders(std::vector<Order>(orders.begin(), orders.end()));
    parts.grid->doItemsLayout();
    parts.grid->verticalScrollBar()->setValue(scrolled);
  }
}

OrderTabWidget::OrderTabWidget(OrderBoardDeps board, const char* name, QWidget* parent)
    : QWidget(parent), board_(std::move(board)), column_(new QVBoxLayout(this)) {
  setObjectName(QLatin1String(name));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
}

void OrderTabWidget::addFilterCard(QVBoxLayout* column, QWidget* row, const QString& name) {
  filterCard_ = new CardApp(row, this);
  filterCard_->setObjectName(name);
  column->addWidget(filterCard_);
}

void OrderTabWidget::addErrorPage(QVBoxLayout* column, std::function<void()> retry) {
  ErrorPageOptions options;
  options.message = Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente"));
  options.buttonText = Translations::tr(QStringLiteral("tentar_novamente"));
  options.onPressed = std::move(retry);
  error_ = new ErrorPage(std::move(options), this);
  column->addWidget(error_, 1);
}

void OrderTabWidget::makeGrid(const QString& name, OrderCardCallbacks callbacks) {
  grid_ = new OrderGridView(board_.feedback, board_.session, this);
  grid_->setObjectName(name);
  grid_->setCallbacks(std::move(callbacks));
}

void OrderTabWidget::addPullToRefresh(std::function<void()> refresh) {
  pull_ = new PullToRefresh(grid_, std::move(refresh));
  // The pages shown instead of a short or failed list pull the same way.
  pull_->watch(empty_);
  pull_->watch(error_);
}

void OrderTabWidget::showState(QWidget* skeleton, OrderTabState state, const QList<Order>& orders) {
  showOrderTabState({skeleton, filterCard_, error_, grid_, loadingMore_, empty_}, state, orders);
}

}  // namespace zunaro
