#include "provider/opened_orders_widget_provider.h"

#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "feedback/feedback.h"
#include "provider/dashboard_streams.h"
#include "service/api/api.h"
#include "service/api/reply_outcome.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "singleton/filter_preferences.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"
#include "utils/server_date.h"

// The open orders kept on this computer, shown while the server cannot be
// reached.

namespace zunaro {
namespace {

const QString kUserKey = QStringLiteral("user");

}  // namespace

// ---- offline display ---------------------------------------------------------------

void OpenedOrdersWidgetProvider::setIsOfflineData(bool value) {
  isOfflineData_ = value;
  notifyListeners();
}

void OpenedOrdersWidgetProvider::dismissOfflineBanner() {
  bannerDismissed_ = true;
  notifyListeners();
}

qint64 OpenedOrdersWidgetProvider::companyIdIn(const PreferencesStore& store) {
  const std::optional<QString> text = store.getString(kUserKey);
  if (!text) return 0;
  const std::optional<Json> user = parseJson(text->toUtf8());
  if (!user) return 0;
  return Convert::toIntOrNull(Convert::valueAt(Convert::valueAt(*user, "company"), "id"))
      .value_or(0);
}

QString OpenedOrdersWidgetProvider::cacheKeyFor(qint64 companyId) {
  return QStringLiteral("openedOrdersCache_") + QString::number(companyId);
}

std::optional<QString> OpenedOrdersWidgetProvider::_cacheKey() const {
  const qint64 companyId = companyIdIn(store_);
  if (companyId == 0) return std::nullopt;
  return cacheKeyFor(companyId);
}

void OpenedOrdersWidgetProvider::clearPersistedCache(PreferencesStore& store) {
  clearPersistedCache(store, companyIdIn(store));
}

void OpenedOrdersWidgetProvider::clearPersistedCache(PreferencesStore& store, qint64 companyId) {
  if (companyId == 0) return;
  store.remove(cacheKeyFor(companyId));
}

Json OpenedOrdersWidgetProvider::encodeCache(const QList<Order>& orders,
                                             const QDateTime& writtenAt) {
  JsonArray rows;
  const qsizetype count = std::min<qsizetype>(orders.size(), kCachedOrders);
  rows.reserve(std::size_t(count));
  for (qsizetype i = 0; i < count; ++i) rows.push_back(orders[i].toMap());
  JsonObject entry;
  entry["cachedAt"] = jsonString(toIso8601String(writtenAt.toLocalTime()));
  entry["orders"] = std::move(rows);
  return Json(std::move(entry));
}

OpenedOrdersWidgetProvider::CachedOrders OpenedOrdersWidgetProvider::decodeCache(
    const Json& stored) {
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
  for (const Json& row : rows.as_array())
    if (row.is_object()) cached.orders.append(Order::fromMap(row));
  const std::optional<QString> stamp =
      Convert::toStringOrNull(Convert::valueAt(*entry, "cachedAt"));
  if (stamp) cached.cachedAt = parseServerDateTime(QStringView(*stamp));
  return cached;
}

void OpenedOrdersWidgetProvider::_saveCache() {
  // A filtered list is no copy of the open orders.
  if (!filter_.isEmpty()) return;
  if (!_cacheKey()) return;
  cacheDirty_ = true;
  if (!cacheTimer_) {
    cacheTimer_ = new QTimer(this);
    cacheTimer_->setSingleShot(true);
    cacheTimer_->setInterval(kCacheWriteDelayMs);
    connect(cacheTimer_, &QTimer::timeout, this, &OpenedOrdersWidgetProvider::writeCacheNow);
  }
  // Not restarted: a steady stream of events still writes every moment.
  if (!cacheTimer_->isActive()) cacheTimer_->start();
}

void OpenedOrdersWidgetProvider::flushCache() {
  if (cacheTimer_) cacheTimer_->stop();
  writeCacheNow();
}

void OpenedOrdersWidgetProvider::writeCacheNow() {
  if (!cacheDirty_) return;
  cacheDirty_ = false;
  // What the list is now: a search typed meanwhile keeps the last copy.
  if (!filter_.isEmpty()) return;
  const std::optional<QString> key = _cacheKey();
  if (!key) return;
  // The stored form is built and the file written on the store's writer
  // thread, from a copy of the first orders; a failure there removes the key.
  QList<Order> first = rows_.first(std::min<qsizetype>(rows_.size(), kCachedOrders));
  store_.setJsonInBackground(*key, [first = std::move(first), writtenAt = nowFrom(clock_)] {
    return encodeCache(first, writtenAt);
  });
}

bool OpenedOrdersWidgetProvider::_loadFromCache() {
  const std::optional<QString> key = _cacheKey();
  if (!key || !store_.containsKey(*key)) return false;
  try {
    const Json* stored = store_.getJson(*key);
    if (!stored) throw std::runtime_error("cache entry is missing");
    CachedOrders cached = decodeCache(*stored);
    if (cached.orders.isEmpty()) return false;
    resetItems(std::move(cached.orders));
    cachedAt_ = cached.cachedAt;
    notifyListeners();
    return true;
  } catch (const std::exception&) {
    store_.remove(*key);
    return false;
  }
}
}  // namespace zunaro
