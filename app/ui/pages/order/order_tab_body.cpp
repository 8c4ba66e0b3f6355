/*
 * Builds the parts that the order board's tabs share and keeps them in step with the tab's list. A
 * tab creates its grid page first, then hands its loading and empty views to addPages, which joins
 * them with the grid and an error page in one page stack. After that, data comes in through
 * showState: the stack chooses a page from the holder's flags, and the filter card, loading row
 * and grid follow that choice. The members stay null until their builder has run, so showState
 * needs the filter card, grid, loading row and pages in place.
 */
#include "pages/order/order_tab_body.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <vector>

#include "provider/notifier_default.h"
#include "provider/search_box_provider.h"
#include "translations/translations.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/list_pages.h"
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
        // Runs after setName because a holder's search reads the filter as it stands: clearing
        // "ana" first records an empty name, and the search then goes out with that.
        search();
      },
      false, feedback, owner);
  SearchBox::Options options;
  options.hint = Translations::tr(QStringLiteral("descricao_do_pedido"));
  options.hideSearchButton = true;
  // Moved only here, after the lambda above took its own copy, so the same setter serves both
  // typing and clearing.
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

// Creates gridPage_, gridColumn_ and grid_, which addPages reads, so it has to run first. The grid
// is not in the column yet; makeGrid places it there with the loading row.
void OrderTabWidget::makeGridPage(const QString& name, OrderCardCallbacks callbacks) {
  gridPage_ = new QWidget(this);
  gridColumn_ = new QVBoxLayout(gridPage_);
  gridColumn_->setContentsMargins(0, 0, 0, 0);
  gridColumn_->setSpacing(column_->spacing());
  grid_ = new OrderGridView(board_.feedback, board_.session, gridPage_);
  grid_->setObjectName(name);
  grid_->setCallbacks(std::move(callbacks));
}

void OrderTabWidget::addPages(QWidget* loading, std::function<void()> retry, QWidget* empty,
                              std::function<void()> refresh) {
  ErrorPageOptions options;
  options.message = Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente"));
  options.buttonText = Translations::tr(QStringLiteral("tentar_novamente"));
  options.onPressed = std::move(retry);
  pages_ = new ListPages(this);
  pages_->setObjectName(QStringLiteral("orderTabPages"));
  // Only the page shown takes room, as the parts of one column would: the
  // empty view does not make the grid's page, nor the window, taller.
  pages_->setSizedByShownPage(true);
  error_ = new ErrorPage(std::move(options), pages_);
  empty_ = empty;
  pages_->setPages(loading, error_, empty_, gridPage_);
  column_->addWidget(pages_, 1);
  pull_ = new PullToRefresh(grid_, std::move(refresh));
  // The pages shown instead of a short or failed list pull the same way.
  pull_->watch(empty_);
  pull_->watch(error_);
}

void OrderTabWidget::showState(OrderTabState state, const QList<Order>& orders) {
  pages_->showFor(state.loading, state.failed, !orders.isEmpty());
  const ListPage shown = pages_->shownPage();
  filterCard_->setVisible(shown == ListPage::error || shown == ListPage::content);
  loadingMore_->setLoading(shown == ListPage::content && state.loadingMore);
  // An empty list goes to the grid too, so no old cards remain in it. While page 1 loads or after
  // a failure the grid keeps the orders it had.
  if (shown == ListPage::content || shown == ListPage::empty) {
    const int scrolled = grid_->verticalScrollBar()->value();
    grid_->orders()->setOrders(std::vector<Order>(orders.begin(), orders.end()));
    // Laid out at once, so that the scroll bar has its new range before the old value goes back. A
    // value past the range is cut to it: 900 with a new maximum of 400 becomes 400.
    grid_->doItemsLayout();
    grid_->verticalScrollBar()->setValue(scrolled);
  }
}

}  // namespace zunaro
