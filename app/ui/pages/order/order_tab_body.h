#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "models/order.h"
#include "utils/fire_and_forget.h"
#include "widgets/orders/order_board_deps.h"
#include "widgets/orders/order_card_list_dashboard.h"

class QVBoxLayout;
class QWidget;

namespace zunaro {

class ErrorPage;
class Feedback;
class ListPages;
class LoadingMore;
class NotifierDefault;
class OrderGridView;
class PullToRefresh;
class SearchBox;
class SearchBoxProvider;

// What the online and the tables tab of the order board share.

// The filter card's search by name. Typing only records the text
// (setName); the card's own button searches. Clearing the field searches at
// once, since the field has no search button of its own.
struct OrderTabNameSearch {
  SearchBoxProvider* provider{};
  SearchBox* box{};
};
OrderTabNameSearch orderTabNameSearch(const QString& initial,
                                      std::function<void(const QString&)> setName,
                                      std::function<void()> search, Feedback* feedback,
                                      QWidget* owner, QWidget* parent);
// The same for a tab's holder (its filter's name, setFilterName and
// searchFilter).
template <class Holder>
OrderTabNameSearch orderTabNameSearch(QPointer<Holder> holder, Feedback* feedback, QWidget* owner,
                                      QWidget* parent) {
  return orderTabNameSearch(
      holder->filter().name.value_or(QString()),
      [holder](const QString& text) {
        if (holder) holder->setFilterName(text);
      },
      [holder] {
        if (holder) fireAndForget(holder->searchFilter(holder->filter()));
      },
      feedback, owner, parent);
}

// Puts the grid in the column with, below it, the row shown while a later
// page loads; scrolling near the grid's end runs loadMore (the holder says
// whether a page is loading already). Answers the row.
LoadingMore* addOrderTabGrid(QVBoxLayout* column, OrderGridView* grid, NotifierDefault* holder,
                             std::function<void()> loadMore, QWidget* owner);
// The same for a tab's holder, whose loadItems loads the next page.
template <class Holder>
LoadingMore* addOrderTabGrid(QVBoxLayout* column, OrderGridView* grid, QPointer<Holder> holder,
                             QWidget* owner) {
  return addOrderTabGrid(
      column, grid, holder.data(),
      [holder] {
        if (holder) fireAndForget(holder->loadItems());
      },
      owner);
}

// What a tab's holder says of its list.
struct OrderTabState {
  bool loading{};
  bool failed{};
  bool loadingMore{};
};

// The parts the online and the tables tab have alike, for their tests and
// their own code: the filter card with its name search over the pages of
// the tab's list (its loading page, the error page, the empty view, and the
// grid with the row below it while a later page loads).
class OrderTabWidget : public QWidget {
 public:
  OrderGridView* grid() const { return grid_; }
  QWidget* filterCard() const { return filterCard_; }
  SearchBox* searchBox() const { return searchBox_; }
  QWidget* emptyView() const { return empty_; }
  ErrorPage* errorView() const { return error_; }
  LoadingMore* loadingMore() const { return loadingMore_; }
  PullToRefresh* pullToRefresh() const { return pull_; }
  ListPages* pages() const { return pages_; }

 protected:
  // board: the order view, the sheets and toasts, the cards' session. The
  // tab, named `name`, lays its parts out in column_, 8 apart.
  OrderTabWidget(OrderBoardDeps board, const char* name, QWidget* parent);
  Feedback* feedback() const { return board_.feedback; }
  // The filter card around `row`, named `name`, at the column's foot.
  void addFilterCard(QVBoxLayout* column, QWidget* row, const QString& name);
  // The grid of order cards, named `name`, with its callbacks, on the rows'
  // page with the row shown below it while a later page loads; scrolling
  // near the grid's end loads the holder's next page.
  template <class Holder>
  void makeGrid(const QString& name, OrderCardCallbacks callbacks, QPointer<Holder> holder) {
    makeGridPage(name, std::move(callbacks));
    loadingMore_ = addOrderTabGrid(gridColumn_, grid_, holder, gridPage_);
  }
  // The pages of the tab's list at the column's foot: `loading` while page
  // 1 loads, the error page ("try again" runs `retry`), `empty` and the
  // grid. Dragging the grid down at its top, or the empty or error page
  // shown in its place, runs `refresh` (the tab's own reset and first
  // page). Once the grid is made.
  void addPages(QWidget* loading, std::function<void()> retry, QWidget* empty,
                std::function<void()> refresh);
  // Shows the loading page while page 1 loads, the error page after a
  // failure, the grid of orders or the empty view; the filter card stays
  // while there is something to filter or retry. The grid keeps where the
  // user scrolled to: a reset would take them back to the top after every
  // live event or appended page.
  void showState(OrderTabState state, const QList<Order>& orders);

  OrderBoardDeps board_;
  QVBoxLayout* column_{};
  QWidget* filterCard_{};
  SearchBoxProvider* searchProvider_{};
  SearchBox* searchBox_{};
  ListPages* pages_{};
  QWidget* gridPage_{};
  QVBoxLayout* gridColumn_{};
  OrderGridView* grid_{};
  LoadingMore* loadingMore_{};
  ErrorPage* error_{};
  QWidget* empty_{};
  PullToRefresh* pull_{};

 private:
  void makeGridPage(const QString& name, OrderCardCallbacks callbacks);
};

}  // namespace zunaro
