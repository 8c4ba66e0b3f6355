/*
 * Ends an attempt in an order money dialog: a refusal marks the field and stops loading, a success
 * stops loading and passes the held order to the opener.
 */
#include "provider/order_money_dialog_provider.h"

#include "translations/translations.h"

namespace zunaro {

OrderMoneyDialogProvider::OrderMoneyDialogProvider(OnConfirm onConfirm, Order order,
                                                   OrderDialogDeps deps, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      onConfirm_(std::move(onConfirm)),
      order_(std::move(order)),
      deps_(std::move(deps)) {}

void OrderMoneyDialogProvider::refuse(FormTextField<>& field, const char* key) {
  field.refuse(Translations::tr(QLatin1String(key)));
  // One notification, whether a save was running or not.
  setIsLoading(false);
}

void OrderMoneyDialogProvider::confirmed() {
  // Loading ends first, so the opener is called with the save already over.
  setIsLoading(false);
  if (onConfirm_) onConfirm_(order_);
}

}  // namespace zunaro
