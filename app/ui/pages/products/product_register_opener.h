#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/product.h"

class QWidget;

namespace zunaro {

class AppScope;
class KitDialog;
class ProductRegisterPage;

// Opens the product form (dialog "productRegister", 750 wide) over the
// window of `parent` for `product` (none: a new one; a copy has id 0) and
// returns it at once; it is deleted once closed. A saved product goes to
// `onSave`, then the dialog closes; cancel closes it too. The pickers,
// sheets and the user's rights come from `scope`.
KitDialog* openProductRegisterPage(AppScope& scope, QWidget* parent, std::optional<Product> product,
                                   std::function<void(const Product&)> onSave,
                                   std::function<void()> reloadList = {});
// The same, completing when the dialog closes.
[[nodiscard]] QCoro::Task<void> showProductRegisterPage(AppScope& scope, QWidget* parent,
                                                        std::optional<Product> product,
                                                        std::function<void(const Product&)> onSave);
// The page inside an opened dialog.
ProductRegisterPage* productRegisterPageOf(KitDialog* dialog);

}  // namespace zunaro
