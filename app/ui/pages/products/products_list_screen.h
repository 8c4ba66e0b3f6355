#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/category.h"
#include "models/product.h"
#include "provider/products_list_screen_provider.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/record_list_screen.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/products/product_cards.h"
#include "widgets/products/product_form_opener.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace zunaro {

class AppScope;

// What the product list screen uses.
struct ProductsListScreenDeps {
  ProductsListDeps list{};  // the holder's (its openers are set by the screen)
  FileAccess files{};
  ToolbarDeps toolbar{};
  ProductCardLook look{};  // canManage is taken from list.can
  OpenProductForm openForm{};
  OpenCategoryPicker openCategories{};
};

// The route "/products/list": the filter bar (name, categories, sort,
// export, search), the catalogue's rows in one of four states, the drag
// handles while the list is reorderable, and the add button for users who
// manage registrations.
class ProductsListScreen : public RecordListScreen<ProductsListScreenProvider, ProductCardList> {
  Q_OBJECT

 public:
  ProductsListScreen(AppScope& scope, QWidget* parent = nullptr);
  // With `startAtOnce` off the holder waits for provider().init().
  explicit ProductsListScreen(ProductsListScreenDeps deps, bool startAtOnce = true,
                              QWidget* parent = nullptr);
  QLineEdit* nameField() const { return name_; }
  CategoryFilterWidget* categoryField() const { return categories_; }
  QToolButton* sortButton() const { return sort_; }
  QPushButton* exportButton() const { return export_; }
  QPushButton* searchButton() const { return search_; }

 private:
  QWidget* makeRow(int index);

  ProductsListScreenDeps deps_;
  QLineEdit* name_{};
  CategoryFilterWidget* categories_{};
  QToolButton* sort_{};
  QPushButton* export_{};
  QPushButton* search_{};
};

}  // namespace zunaro
