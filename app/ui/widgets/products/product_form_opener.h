#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "models/product.h"

namespace zunaro {

class AppScope;

// Shows the product form in its dialog over `context` for `product` (none:
// a new product). The form hands what it saved to `onSaved` and then the
// dialog closes; `reloadList` asks the list to load again.
using OpenProductForm = std::function<void(QWidget* context, std::optional<Product> product,
                                           std::function<void(const Product&)> onSaved,
                                           std::function<void()> reloadList)>;

// The product form of the scope's session in its 750-wide dialog, as the
// product list opens it; a successful save hands the product over and
// closes the dialog, a cancel closes it without one.
OpenProductForm productFormOpener(AppScope& scope);

}  // namespace zunaro
