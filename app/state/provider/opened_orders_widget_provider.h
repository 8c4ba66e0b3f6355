#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

#include "models/order.h"
#include "models/order_events.h"
#include "models/payment_method.h"
#include "models/order_filter.h"
#include "provider/board_orders_provider.h"
#include "provider/list_edit.h"
#include "provider/opened_orders_batch.h"
#include "provider/opened_orders_offline_cache.h"
#include "provider/opened_orders_rows.h"
#include "utils/clock.h"

class QKeyEvent;

namespace zunaro {

class Api;
class DashboardStreams;
class ErrorLogger;
class Feedback;
class PreferencesStore;
struct ApiError;

// One key event as the open orders tab's hidden key listener hands it on.
// Plain data, so the holder needs no widget and tests need no window.
struct ScannerKey {
  int key{0};    // Qt::Key
  QString text;  // what the key typed ("" for keys that type nothing)
  bool isPress{true};
  bool isRepeat{false};
  bool isKeypad{false};

  static ScannerKey fromEvent(const QKeyEvent& event);
};

// What the open orders holder works with. All references must outlive it.
struct OpenedOrdersDeps {
  Api& api;
  PreferencesStore& store;
  DashboardStreams& streams;
  Feedback& feedback;
  std::function<void()> stopNotifySong;  // the new-order sound; may be empty
  Clock clock;                           // empty: the system clock
  ErrorLogger* logger{};                 // an unknown stored sort order is reported here
};

// The state of the dashboard's open orders tab: the orders page by page, kept
// current from the dashboard's live streams, and the search (typed, or read
// from a keyboard-wedge barcode scanner). Two parts it makes and owns keep
// the rest: the copy of the first orders in the preferences store for when
// the server cannot be reached (`offlineCache()`) and batch mode
// (`batch()`); the members below that name them hand over to them. One
// holder per showing of the tab; dispose() when it leaves.
class OpenedOrdersWidgetProvider : public BoardOrdersProvider, private OpenedOrdersRows {
  Q_OBJECT
  Q_DISABLE_COPY(OpenedOrdersWidgetProvider)

 public:
  static constexpr int kPerPage = 45;
  static constexpr int kCachedOrders = OpenedOrdersOfflineCache::kCachedOrders;
  // A longer pause between two keys starts a new scanned code.
  static constexpr qint64 kScanGapMs = 100;

  // Starts loading the first page (cache first) and listens to the streams.
  explicit OpenedOrdersWidgetProvider(OpenedOrdersDeps deps, QObject* parent = nullptr);
  ~OpenedOrdersWidgetProvider() override;

  // Loads the page to ask for; `reset` starts over from the first page. A
  // reply that arrives after a later load started is dropped.
  [[nodiscard]] QCoro::Task<void> loadItems(bool reset = false);

  const QList<Order>& items() const override { return rows_; }
  void setItems(QList<Order> items);
  void addItems(const QList<Order>& items);

  // An order the order view handed back: replaced in place, or removed when
  // it was closed, archived or canceled meanwhile.
  void replaceItem(const Order& order);
  // Removes the order at once and asks the server to delete it; on any
  // failure it comes back at its old position with a toast.
  [[nodiscard]] QCoro::Task<void> _deleteOrder(Order order);

  // Batch mode (the part's own members, for the tab's controls).
  OpenedOrdersBatch& batch() { return batch_; }
  bool isSelecting() const { return batch_.isSelecting(); }
  void onHoldOrder(const Order& order) { batch_.onHoldOrder(order); }
  void selectOrder(const Order& order) { batch_.selectOrder(order); }
  void cancelSelection() { batch_.cancelSelection(); }
  QList<Order> selectedOrders() const { return batch_.selectedOrders(); }
  int selectedCount() const { return batch_.selectedCount(); }
  [[nodiscard]] QCoro::Task<void> alertDeleteSelected() { return batch_.alertDeleteSelected(); }
  [[nodiscard]] QCoro::Task<void> _closeSelectedOrders(std::optional<PaymentMethod> method) {
    return batch_._closeSelectedOrders(std::move(method));
  }

  // Card actions.
  // An order declined from its card leaves the list; the copy keeps it
  // until the next write (the live update removes it for good).
  void removeDeclined(const Order& order);
  // The order sheet's report after saving. An order already listed is
  // replaced; a new one (`isNew`: opened without a position) is added; an
  // edited order that left the list meanwhile is not brought back. No order:
  // the server saved without answering one, so the list starts over.
  void onOrderSaved(const std::optional<Order>& order, bool isNew);
  // The sort dialog's choice: kept for the next start, then the list
  // starts over from the first page.
  void setSortType(OrderSortType type);
  // "buscar", Enter in the search field and the refresh gesture: the first
  // page again, one request.
  void search();

  // Search.
  // The text the search field shows.
  const QString& searchText() const { return searchText_; }
  // A typed change: no request until the user runs the search.
  void onchangeDescription(const QString& text);
  void handleKeyEvent(const ScannerKey& key);
  void handleKeyEvent(const QKeyEvent& event);
  // Searches for a scanned code from the first page.
  [[nodiscard]] QCoro::Task<void> onBarcodeScanned(QString code);

  // Offline display.
  bool isOfflineData() const { return isOfflineData_; }
  void setIsOfflineData(bool value);
  bool bannerDismissed() const { return bannerDismissed_; }
  void dismissOfflineBanner();
  // When the orders shown were fetched from the server.
  const std::optional<QDateTime>& cachedAt() const { return cachedAt_; }

  // The offline copy (the part's own members; see OpenedOrdersOfflineCache).
  OpenedOrdersOfflineCache& offlineCache() { return cache_; }
  using CachedOrders = OpenedOrdersOfflineCache::CachedOrders;
  static qint64 companyIdIn(const PreferencesStore& store) {
    return OpenedOrdersOfflineCache::companyIdIn(store);
  }
  static void clearPersistedCache(PreferencesStore& store) {
    OpenedOrdersOfflineCache::clearPersistedCache(store);
  }
  static void clearPersistedCache(PreferencesStore& store, qint64 companyId) {
    OpenedOrdersOfflineCache::clearPersistedCache(store, companyId);
  }
  static Json encodeCache(const QList<Order>& orders, const QDateTime& writtenAt) {
    return OpenedOrdersOfflineCache::encodeCache(orders, writtenAt);
  }
  static CachedOrders decodeCache(const Json& entry) {
    return OpenedOrdersOfflineCache::decodeCache(entry);
  }
  // Starts the write of the copy pending now (also on dispose).
  void flushCache() { cache_.flush(); }

  void dispose() override;

  // What every list of open orders asks for: the open orders of every type,
  // one page. The board and the transfer dialog add their own keys.
  static JsonObject openOrdersQuery(int page, int perPage);

 Q_SIGNALS:
  // A scanned code about to be searched.
  void barcodeScanned(const QString& code);
  // Rows of items() changed, right after the change and before the
  // changed() that follows it.
  void itemsEdited(const zunaro::ListEdit& edit);

 protected:
  // Every load stops the new-order sound; a first page with nothing shown
  // and no search shows the offline copy while it loads.
  void beforeLoad() override;

 private:
  Json requestBody(int page) const override;
  void applyPage(QList<Order> rows, bool replace);
  void applyFirstPageFailure(const ApiError* error);
  static PagedListRules loadRules(OpenedOrdersWidgetProvider* self);

  void onNewOrder(const Order& order);
  void onOrderUpdated(const Order& order);
  void onWaiterCallChanged(const WaiterCallChangedEvent& event);
  void _addOrderToList(const Order& order);
  void _updateOrderInList(const Order& order);
  void removeAll(const QString& id);
  void edited(const ListEdit& edit);
  void resetItems(QList<Order> items);
  void appendItems(QList<Order> rows);
  void itemChanged(int index);
  void allItemsChanged();
  int removeItemsIf(const std::function<bool(const Order&)>& match);

  // What the parts change the rows through.
  int rowOf(const QString& id) const override { return indexOf(id); }
  void setMarked(int row, bool marked) override;
  void clearMarks() override;
  int removeOrdersIf(const std::function<bool(const Order&)>& match) override {
    return removeItemsIf(match);
  }
  void saveCopy() override { cache_.save(); }

  // Shows the offline copy while the first page loads.
  bool _loadFromCache();

  void stopSong();

  PreferencesStore& store_;
  std::function<void()> stopNotifySong_;
  Clock clock_;

  QString scanBuffer_;
  std::optional<QDateTime> lastKeyTime_;
  bool isOfflineData_{false};
  bool bannerDismissed_{false};
  QString searchText_;
  std::optional<QDateTime> cachedAt_;

  // They read and change the rows, so they come after them.
  OpenedOrdersOfflineCache cache_;
  OpenedOrdersBatch batch_;
};

}  // namespace zunaro
