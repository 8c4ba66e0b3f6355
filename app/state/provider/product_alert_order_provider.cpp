/*
 * Reads the stored sort order into the dialog's selection and writes the chosen one back, turning
 * failures into toasts. Saving stores first and calls the opener only if that worked.
 */
#include "provider/product_alert_order_provider.h"

#include "feedback/feedback.h"
#include "models/product_filter.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/enum/order_by_enum.h"

#include <exception>

namespace zunaro {

ProductAlertOrderProvider::ProductAlertOrderProvider(PreferencesStore* store, Feedback* feedback,
                                                     OnSave onSave, QObject* parent)
    : NotifierDefault(feedback, parent), store_(store), onSave_(std::move(onSave)) {}

void ProductAlertOrderProvider::loadOrder() {
  try {
    const std::optional<QString> stored =
        store_ ? store_->getString(QString::fromLatin1(ProductFilter::kOrderKey)) : std::nullopt;
    // The text must be a name the enum knows: "nameAsc" is kept, while an unknown text, no text or
    // no store falls back to "nameAsc".
    const bool known = stored && products::orderByEnumFromName(*stored);
    setSelectedOrder(known ? *stored : QStringLiteral("nameAsc"));
  } catch (const std::exception& error) {
    errorToast(QString::fromUtf8(error.what()));
  }
}

void ProductAlertOrderProvider::saveOrderBy() {
  try {
    // Without a store the write is skipped, but the callback still gets the selection.
    if (store_ &&
        !store_->setString(QString::fromLatin1(ProductFilter::kOrderKey), selectedOrder_)) {
      errorToast(Translations::tr(QStringLiteral("erro_atualizar_preferencias")));
      return;
    }
    if (onSave_) onSave_(selectedOrder_);
  } catch (const std::exception& error) {
    errorToast(QString::fromUtf8(error.what()));
  }
}

void ProductAlertOrderProvider::errorToast(const QString& text) {
  // The callback may have closed the dialog before it threw, hence the disposed check.
  if (feedback() && !isDisposed()) feedback()->toast(text, ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
