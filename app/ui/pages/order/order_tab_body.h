#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

#include "models/order.h"
#include "utils/fire_and_forget.h"

class QVBoxLayout;
class QWidget;

namespace zunaro {

class Feedback;
class LoadingMore;
class NotifierDefault;
class OrderGridView;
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

// The parts of a tab's body, one of which (or the grid with its filter
// card) is shown for the list's state.
struct OrderTabParts {
  QWidget* skeleton{};
  QWidget* filterCard{};
  QWidget* error{};
  OrderGridView* grid{};
  LoadingMore* loadingMore{};
  QWidget* empty{};
};
struct OrderTabState {
  bool loading{};
  bool failed{};
  bool loadingMore{};
};
// Shows the skeleton while page 1 loads, the error page after a failure,
// the grid of orders or the empty view; the filter card stays while there
// is something to filter or retry. The grid keeps where the user scrolled
// to: a reset would take them back to the top after every live event or
// appended page.
void showOrderTabState(const OrderTabParts& parts, OrderTabState state, const QList<Order>& orders);

}  // namespace zunaro
