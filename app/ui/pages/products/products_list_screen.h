#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/category.h"
#include "models/product.h"
#include "provider/products_list_screen_provider.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/products/product_cards.h"
#include "widgets/products/product_form_opener.h"

class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace zunaro {

class AppScope;
class DragHandleList;
class ErrorPage;
class ProductCardList;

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
class ProductsListScreen : public QWidget {
  Q_OBJECT

 public:
  ProductsListScreen(AppScope& scope, QWidget* parent = nullptr);
  // With `startAtOnce` off the holder waits for provider().init().
  explicit ProductsListScreen(ProductsListScreenDeps deps, bool startAtOnce = true,
                              QWidget* parent = nullptr);
  ~ProductsListScreen() override;

  ProductsListScreenProvider& provider() const { return *provider_; }
  QLineEdit* nameField() const { return name_; }
  CategoryFilterWidget* categoryField() const { return categories_; }
  QToolButton* sortButton() const { return sort_; }
  QPushButton* exportButton() const { return export_; }
  QPushButton* searchButton() const { return search_; }
  // Null without "manage_registrations".
  QPushButton* addButton() const { return add_; }
  DragHandleList* list() const { return list_; }
  QList<ProductCardList*> rows() const;
  QStackedWidget* body() const { return stack_; }
  QWidget* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return error_; }
  ErrorPage* emptyPage() const { return empty_; }
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void rebuildRows(int from);
  void placeAddButton();

  ProductsListScreenDeps deps_;
  ProductsListScreenProvider* provider_{};
  QLineEdit* name_{};
  CategoryFilterWidget* categories_{};
  QToolButton* sort_{};
  QPushButton* export_{};
  QPushButton* search_{};
  QPushButton* add_{};
  QStackedWidget* stack_{};
  QWidget* skeleton_{};
  ErrorPage* error_{};
  ErrorPage* empty_{};
  QScrollArea* scroll_{};
  DragHandleList* list_{};
  QWidget* loadingMore_{};
  quint64 shownRevision_{~quint64(0)};
};

}  // namespace zunaro
