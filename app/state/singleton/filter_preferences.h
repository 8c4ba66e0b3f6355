#pragma once

#include <QCoroTask>

namespace zunaro {

class ConfigurationsSingleton;
class ErrorLogger;
class OrderFilter;
class PreferencesStore;
class ProductFilter;

// The list filters' sort orders kept in the preferences store. The records
// only interpret the stored texts; reading and writing them is done here, by
// the holders that own the filters.
namespace filter_preferences {

// A new order filter with the board's stored sort order (key
// "orderSortType"). A stored text is written back at once; one that names
// no sort order becomes `alphabetical` and, when a logger is given, a
// warning entry.
OrderFilter loadOrderFilter(PreferencesStore& store, ErrorLogger* logger = nullptr);

// `_saveFilter`: stores the filter's sort order under "orderSortType". A
// store that cannot persist keeps the value for this run; nothing more to do.
void saveOrderSort(PreferencesStore& store, const OrderFilter& filter);

// `ProductFilter.init`: opens the store if needed and sets the filter's
// order from "productOrder" (unset when nothing is kept). Any failure of the
// store leaves the order as it was and is not reported. Both must outlive
// the task.
[[nodiscard]] QCoro::Task<void> initProductFilter(ProductFilter* filter,
                                                  ConfigurationsSingleton* configurations);

}  // namespace filter_preferences
}  // namespace zunaro
