/*
 * Keeps a copy of the first open orders in the preferences store, under a key for each company.
 * save() only marks the copy as due and starts a timer; writeNow then takes the rows as they are
 * at that moment and hands the encoding to the store's background writer. read() goes the other
 * way and removes an entry it cannot decode. The rows and the filter are references to the owner's
 * data, so they must outlive this object.
 */
#include "provider/opened_orders_offline_cache.h"

#include <QTimer>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "singleton/preferences_store.h"
#include "utils/convert.h"
#include "utils/json.h"
#include "utils/server_date.h"

namespace zunaro {
namespace {

const QString kUserKey = QStringLiteral("user");

}  // namespace

OpenedOrdersOfflineCache::OpenedOrdersOfflineCache(PreferencesStore& store, Clock clock,
                                                   const QList<Order>& rows,
                                                   const OrderFilter& filter, QObject* parent)
    : QObject(parent), store_(store), clock_(std::move(clock)), rows_(rows), filter_(filter) {}

// Zero stands for no company: no stored user, text that is not JSON, or no usable id. Callers then
// skip reading, writing and removing.
qint64 OpenedOrdersOfflineCache::companyIdIn(const PreferencesStore& store) {
  const std::optional<QString> text = store.getString(kUserKey);
  if (!text) return 0;
  const std::optional<Json> user = parseJson(text->toUtf8());
  if (!user) return 0;
  return Convert::toIntOrNull(Convert::valueAt(Convert::valueAt(*user, "company"), "id"))
      .value_or(0);
}

QString OpenedOrdersOfflineCache::cacheKeyFor(qint64 companyId) {
  // Company 12 gets the key "openedOrdersCache_12", so companies never share a copy.
  return QStringLiteral("openedOrdersCache_") + QString::number(companyId);
}

std::optional<QString> OpenedOrdersOfflineCache::key() const {
  const qint64 companyId = companyIdIn(store_);
  if (companyId == 0) return std::nullopt;
  return cacheKeyFor(companyId);
}

void OpenedOrdersOfflineCache::clearPersistedCache(PreferencesStore& store) {
  clearPersistedCache(store, companyIdIn(store));
}

void OpenedOrdersOfflineCache::clearPersistedCache(PreferencesStore& store, qint64 companyId) {
  if (companyId == 0) return;
  store.remove(cacheKeyFor(companyId));
}

Json OpenedOrdersOfflineCache::encodeCache(const QList<Order>& orders, const QDateTime& writtenAt) {
  JsonArray rows;
  const qsizetype count = std::min<qsizetype>(orders.size(), kCachedOrders);
  rows.reserve(std::size_t(count));
  for (qsizetype i = 0; i < count; ++i) rows.push_back(orders[i].toMap());
  JsonObject entry;
  entry["cachedAt"] = jsonString(toIso8601String(writtenAt.toLocalTime()));
  entry["orders"] = std::move(rows);
  return Json(std::move(entry));
}

OpenedOrdersOfflineCache::CachedOrders OpenedOrdersOfflineCache::decodeCache(const Json& stored) {
  // Declared outside the if because entry may point into it until the function returns.
  std::optional<Json> parsed;
  const Json* entry = &stored;
  if (stored.is_string()) {
    const auto& text = stored.as_string();
    parsed = parseJson(std::string_view(text.data(), text.size()));
    if (!parsed) throw std::runtime_error("cache entry is not JSON");
    entry = &*parsed;
  }
  if (!entry->is_object()) throw std::runtime_error("cache entry is not an object");
  const Json& rows = Convert::valueAt(*entry, "orders");
  if (!rows.is_array()) throw std::runtime_error("cache entry has no order list");
  CachedOrders cached;
  cached.orders.reserve(qsizetype(rows.as_array().size()));
  // Rows that are not maps are skipped, but an exception from fromMap rejects the whole entry.
  for (const Json& row : rows.as_array())
    if (row.is_object()) cached.orders.append(Order::fromMap(row));
  const std::optional<QString> stamp =
      Convert::toStringOrNull(Convert::valueAt(*entry, "cachedAt"));
  if (stamp) cached.cachedAt = parseServerDateTime(QStringView(*stamp));
  return cached;
}

void OpenedOrdersOfflineCache::save() {
  // A filtered list is only part of the board and must not replace the full copy.
  if (!filter_.isEmpty()) return;
  if (!key()) return;
  dirty_ = true;
  if (!timer_) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kCacheWriteDelayMs);
    connect(timer_, &QTimer::timeout, this, &OpenedOrdersOfflineCache::writeNow);
  }
  // Not restarted: a steady stream of events still writes every moment.
  if (!timer_->isActive()) timer_->start();
}

void OpenedOrdersOfflineCache::flush() {
  // A pending write is done now instead of later. With nothing due, dirty_ makes writeNow return
  // at once.
  if (timer_) timer_->stop();
  writeNow();
}

void OpenedOrdersOfflineCache::writeNow() {
  if (!dirty_) return;
  // Cleared before the checks below, so a write given up there is not retried until save() is
  // called again.
  dirty_ = false;
  // What the list is now: a search typed meanwhile keeps the last copy.
  if (!filter_.isEmpty()) return;
  const std::optional<QString> stored = key();
  if (!stored) return;
  // The stored form is built and the file written on the store's writer
  // thread, from a copy of the first orders; a failure there removes the key.
  QList<Order> first = rows_.first(std::min<qsizetype>(rows_.size(), kCachedOrders));
  // The lambda owns its rows and time and does not capture this, so it can run after this object
  // is gone or the list has changed.
  store_.setJsonInBackground(*stored, [first = std::move(first), writtenAt = nowFrom(clock_)] {
    return encodeCache(first, writtenAt);
  });
}

std::optional<OpenedOrdersOfflineCache::CachedOrders> OpenedOrdersOfflineCache::read() {
  const std::optional<QString> stored = key();
  if (!stored || !store_.containsKey(*stored)) return std::nullopt;
  try {
    const Json* entry = store_.getJson(*stored);
    // The key exists but has no value: throwing leads to the catch below, which removes it.
    if (!entry) throw std::runtime_error("cache entry is missing");
    CachedOrders cached = decodeCache(*entry);
    // An empty copy is reported as none, but its entry stays in the store.
    if (cached.orders.isEmpty()) return std::nullopt;
    return cached;
  } catch (const std::exception&) {
    // Removed so that the next read does not fail on the same entry.
    store_.remove(*stored);
    return std::nullopt;
  }
}

}  // namespace zunaro
