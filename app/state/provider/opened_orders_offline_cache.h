#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include "models/order.h"
#include "models/order_filter.h"
#include "utils/clock.h"
#include "utils/json.h"

class QTimer;

namespace zunaro {

class PreferencesStore;

// The open orders kept on this computer, shown while the server cannot be
// reached: the first orders of the unfiltered list, with the time they
// were fetched, in the preferences store under the company's own key.
// Made and owned by the open orders' holder, whose rows and filter it
// reads when it writes.
class OpenedOrdersOfflineCache : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(OpenedOrdersOfflineCache)

 public:
  static constexpr int kCachedOrders = 100;
  static constexpr int kCacheWriteDelayMs = 300;

  // `rows` and `filter` are the holder's and must outlive the copy.
  OpenedOrdersOfflineCache(PreferencesStore& store, Clock clock, const QList<Order>& rows,
                           const OrderFilter& filter, QObject* parent = nullptr);

  // The company comes from the stored `user` record; with none (or company
  // 0) there is no copy.
  static qint64 companyIdIn(const PreferencesStore& store);
  static QString cacheKeyFor(qint64 companyId);
  static void clearPersistedCache(PreferencesStore& store);
  // For sign-out, which empties the stored user first: the company captured
  // before that.
  static void clearPersistedCache(PreferencesStore& store, qint64 companyId);

  // The stored form: {"cachedAt", "orders": the first 100 orders}. It is kept
  // as a JSON object in the preferences file (no text to escape and parse
  // again on every write); a copy stored as text by an earlier version still
  // reads.
  static Json encodeCache(const QList<Order>& orders, const QDateTime& writtenAt);
  struct CachedOrders {
    QList<Order> orders;  // entries that are no map skipped
    std::optional<QDateTime> cachedAt;
  };
  // Throws std::runtime_error for a value (object, or its JSON text) that is
  // no such object.
  static CachedOrders decodeCache(const Json& entry);

  // The list changed: the copy is written a moment later. Changes in a
  // burst (live events, a page and its events) are written once, a moment
  // after the first: the copy is large and the preferences file is written
  // whole. A filtered list is no copy of the open orders.
  void save();
  // Starts the write pending now. The copy is built and written off the UI
  // thread (the store's background value), and the store's reads of the key
  // wait for it.
  void flush();
  // The stored copy, when there is one with orders; a copy that does not
  // read is removed.
  std::optional<CachedOrders> read();

 private:
  void writeNow();
  std::optional<QString> key() const;

  PreferencesStore& store_;
  Clock clock_;
  const QList<Order>& rows_;
  const OrderFilter& filter_;
  QTimer* timer_{};
  bool dirty_{false};
};

}  // namespace zunaro
