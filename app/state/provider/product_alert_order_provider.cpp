#include "provider/product_alert_order_provider.h"

#include "models/product_filter.h"
#include "singleton/preferences_store.h"
#include "utils/enum/order_by_enum.h"

namespace zunaro {

ProductAlertOrderProvider::ProductAlertOrderProvider(PreferencesStore* store, QString initial,
                                                     OnSave onSave, QObject* parent)
    : NotifierDefault(nullptr, parent),
      store_(store),
      orderBy_(std::move(initial)),
      onSave_(std::move(onSave)) {
  loadOrder();
}

void ProductAlertOrderProvider::setOrderBy(const QString& orderBy) {
  orderBy_ = orderBy;
  notifyListeners();
}

void ProductAlertOrderProvider::loadOrder() {
  if (!store_) return;
  const std::optional<QString> stored =
      store_->getString(QString::fromLatin1(ProductFilter::kOrderKey));
  // A stored text that names no sort order keeps the initial one.
  if (stored && products::orderByEnumFromName(*stored)) setOrderBy(*stored);
}

void ProductAlertOrderProvider::save() {
  if (store_) store_->setString(QString::fromLatin1(ProductFilter::kOrderKey), orderBy_);
  if (onSave_) onSave_(orderBy_);
}

}  // namespace zunaro
