/*
 * Moves the saved sort orders between the preferences store and the filters, leaving the meaning
 * of each stored text to the filter classes. The order filter is read from an open store, while
 * the product filter first waits for the store to open.
 */
#include "singleton/filter_preferences.h"

#include "models/order_filter.h"
#include "models/product_filter.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

#include <exception>

namespace zunaro::filter_preferences {

OrderFilter loadOrderFilter(PreferencesStore& store, ErrorLogger* logger) {
  const QString key = QString::fromLatin1(OrderFilter::kSortKey);
  const std::optional<QString> stored = store.getString(key);
  const OrderFilter::StoredSort resolved = OrderFilter::resolveStoredSort(stored);
  OrderFilter filter;
  filter.sortBy = resolved.sort;
  // Saves the resolved order, so an unknown text is replaced in the store and does not cause the
  // same warning on the next load.
  if (resolved.writeBack) saveOrderSort(store, filter);
  if (resolved.unknown && logger) {
    JsonObject data;
    data["chave"] = jsonString(key);
    // A stored text is a sort name we wrote ourselves; show no more of it.
    data["valor"] = jsonString(stored->left(50));
    logger->log(QStringLiteral("Ordenação salva desconhecida; usando alphabetical"),
                QStringLiteral("Preferências"), ErrorSeverity::warning, data);
  }
  return filter;
}

void saveOrderSort(PreferencesStore& store, const OrderFilter& filter) {
  store.setString(QString::fromLatin1(OrderFilter::kSortKey), toWire(filter.sortBy));
}

QCoro::Task<void> initProductFilter(ProductFilter* filter,
                                    ConfigurationsSingleton* configurations) {
  std::optional<QString> stored;
  try {
    // Awaited inside the try, so a store that fails to open ends like one that fails to read.
    co_await configurations->initializeShared();
    stored = configurations->store().getString(QString::fromLatin1(ProductFilter::kOrderKey));
  } catch (const std::exception&) {
    // The list then keeps the order it had.
    co_return;
  }
  // Outside the try on purpose of scope: only store failures are swallowed, and an exception from
  // `init` reaches the caller. A missing key arrives as an empty optional.
  filter->init(std::move(stored));
}

}  // namespace zunaro::filter_preferences
