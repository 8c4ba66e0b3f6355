#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "models/category.h"
#include "models/product.h"
#include "models/product_filter.h"
#include "provider/notifier_default.h"
#include "utils/json.h"

namespace zunaro {

// A page of a product or add-on list: `page`, `per_page`, the `fixed`
// fields, then the filter's fields.
Json productFilterPageBody(const ProductFilter& filter, int page, int perPage,
                           const JsonObject& fixed = {});

class Feedback;

// The product filter of a filter sheet: edits the caller's own filter (not
// a copy). Categories reach it as soon as they are confirmed; the name only
// on "buscar", and only when its trim is not empty, so a name set before
// cannot be cleared from here.
class WidgetFilterProductProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnFilter = std::function<void(ProductFilter& filter)>;

  // `filter` must outlive the holder. `close` closes the sheet after
  // "buscar".
  WidgetFilterProductProvider(ProductFilter* filter, OnFilter onFilter,
                              Feedback* feedback = nullptr, std::function<void()> close = {},
                              QObject* parent = nullptr);

  // Puts the filter's name (or nothing) into the name field.
  void initFilter();
  const QString& nameText() const { return nameText_; }
  void setNameText(const QString& text) { nameText_ = text; }
  ProductFilter& filter() const { return *filter_; }
  void selectCategories(const QList<Category>& categories);
  // "buscar": the name applied, the filter handed back, the sheet closed.
  void onSave();

 private:
  ProductFilter* filter_{};
  OnFilter onFilter_;
  std::function<void()> close_;
  QString nameText_;
};

// The "Produtos" field of a report filter: the products picked so far, and
// the multi-product selector to change them.
class ProductMultiSelectFilterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<Product>& products)>;
  // Shows the selector with the picked products ticked; its confirmed
  // selection goes to `onConfirm`, after which the opener closes it.
  using OpenSelector = std::function<void(const QList<Product>& picked,
                                          std::function<void(const QList<Product>&)> onConfirm)>;

  ProductMultiSelectFilterWidgetProvider(OnSelect onSelect, QList<Product> products,
                                         OpenSelector openSelector, Feedback* feedback = nullptr,
                                         QObject* parent = nullptr);

  const QList<Product>& products() const { return products_; }
  // The picked names joined by ", ", or "Toque para selecionar".
  QString description() const;
  void openSelect();
  // The selector's confirmed selection.
  void onSelected(const QList<Product>& products);

 private:
  OnSelect onSelect_;
  QList<Product> products_;
  OpenSelector openSelector_;
};

// The category field of a filter: the chosen categories, and the category
// picker in multi-select mode to change them.
class CategoryFilterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<Category>& categories)>;
  // Shows the picker (it opens unticked, so its confirmed choice replaces
  // the chosen categories); the choice goes to `onConfirm`, after which the
  // opener closes it.
  using OpenPicker = std::function<void(const QList<Category>& chosen,
                                        std::function<void(const QList<Category>&)> onConfirm)>;

  CategoryFilterWidgetProvider(OnSelect onSelect, QList<Category> categories, OpenPicker openPicker,
                               Feedback* feedback = nullptr, QObject* parent = nullptr);

  const QList<Category>& categories() const { return categories_; }
  // The chosen names joined by ", ", or "Toque para selecionar".
  QString description() const;
  void openPicker();
  // The picker's confirmed choice, possibly empty.
  void onSelected(const QList<Category>& categories);

 private:
  OnSelect onSelect_;
  QList<Category> categories_;
  OpenPicker openPicker_;
};

}  // namespace zunaro
