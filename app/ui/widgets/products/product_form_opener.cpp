#include "widgets/products/product_form_opener.h"

#include "pages/products/product_register_opener.h"

namespace zunaro {

OpenProductForm productFormOpener(AppScope& scope) {
  return [&scope](QWidget* context, std::optional<Product> product,
                  std::function<void(const Product&)> onSaved, std::function<void()> reloadList) {
    openProductRegisterPage(scope, context, std::move(product), std::move(onSaved),
                            std::move(reloadList));
  };
}

}  // namespace zunaro
