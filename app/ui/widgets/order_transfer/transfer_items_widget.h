#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

#include "models/order.h"
#include "utils/debounce_timer.h"
#include "provider/transfer_items_widget_provider.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class ListPages;

class AuthProvider;
class Feedback;
class KitDialog;
class KitText;
class LoadingMore;
class OrderGridView;
class SearchBox;
class SearchBoxProvider;

// The transfer dialog's view: the title bar, the search box (debounced by
// 500 ms; the clear reloads at once) and the grid of the other open orders.
// A tap on a card asks for confirmation and transfers.
class TransferItemsWidget : public HolderView<QWidget, TransferItemsWidgetProvider> {
  Q_OBJECT

 public:
  static constexpr int kDebounceMs = 500;

  // Shows the state of `provider`, which it takes over; the search reports
  // through `feedback`, the cards follow `session`. Without a timer the event
  // loop's is used.
  TransferItemsWidget(TransferItemsWidgetProvider* provider, Feedback* feedback,
                      const AuthProvider* session, std::unique_ptr<DebounceTimer> debounce = {},
                      QWidget* parent = nullptr);
  ~TransferItemsWidget() override;

  // The cancelable dialog of width 900 over `context`'s window, not shown
  // yet; the origin order after a transfer goes to `onTransfer`, which
  // closes it.
  static KitDialog* create(QWidget* context, Order origin, QList<qint64> ids,
                           TransferItemsDeps deps, const AuthProvider* session,
                           std::function<void(Order)> onTransfer,
                           std::unique_ptr<DebounceTimer> debounce = {});

  SearchBox* searchBox() const { return search_; }
  OrderGridView* grid() const { return grid_; }
  KitText* emptyText() const { return empty_; }
  DebounceTimer& debounce() const { return *debounce_; }

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();
  void debouncedSearch(const QString& text);
  void clearSearch();
  void onScroll();

  std::unique_ptr<DebounceTimer> debounce_;
  SearchBoxProvider* searchProvider_{};
  SearchBox* search_{};
  ListPages* body_{};
  QWidget* progress_{};
  KitText* empty_{};
  QWidget* gridPage_{};
  OrderGridView* grid_{};
  LoadingMore* loadingMore_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
