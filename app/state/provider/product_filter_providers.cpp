/*
 * Builds the request body of a filtered product page and holds the state of the filter sheet and
 * its product and category fields. The sheet edits the caller's ProductFilter in place and passes
 * it on when saved. The two fields each keep their own list, open a selector through a callback,
 * and on a choice store it, redraw and report it. Selectors may answer late, so their answers go
 * through a guarded pointer.
 */
#include "provider/product_filter_providers.h"

#include <QPointer>
#include <QStringList>

#include <exception>

#include "feedback/feedback.h"
#include "translations/translations.h"

namespace zunaro {

// Later entries win over earlier ones with the same key: page and perPage, then `fixed`, then the
// filter. With perPage 20 and a `fixed` "per_page" of 50 the body carries 50, unless the filter
// has that key too.
Json productFilterPageBody(const ProductFilter& filter, int page, int perPage,
                           const JsonObject& fixed) {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = perPage;
  for (const auto& entry : fixed) body[entry.key()] = entry.value();
  // Held in a variable because the loop walks a reference into it; a temporary could be destroyed
  // before the loop body runs.
  const Json fields = filter.toMap();
  for (const auto& entry : fields.as_object()) body[entry.key()] = entry.value();
  return Json(std::move(body));
}
namespace {

void filterErrorToast(Feedback* feedback, const std::exception& error) {
  if (feedback != nullptr) {
    feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace

// The filter is not copied: the pointer must stay valid as long as this object uses it. Null is
// allowed, and then nothing is edited or passed on.
WidgetFilterProductProvider::WidgetFilterProductProvider(ProductFilter* filter, OnFilter onFilter,
                                                         Feedback* feedback,
                                                         std::function<void()> close,
                                                         QObject* parent)
    : NotifierDefault(feedback, parent),
      filter_(filter),
      onFilter_(std::move(onFilter)),
      close_(std::move(close)) {
  initFilter();
}

void WidgetFilterProductProvider::initFilter() {
  nameText_ = filter_ ? filter_->name.value_or(QString()) : QString();
}

// Sets the categories and their ids together so that they stay in step: categories with ids 4 and
// 9 give categoryIds 4, 9. An empty choice empties both. The filter changes at once, before
// onSave.
void WidgetFilterProductProvider::selectCategories(const QList<Category>& categories) {
  if (filter_ == nullptr) return;
  filter_->categories = categories;
  QList<qint64> ids;
  ids.reserve(categories.size());
  for (const Category& category : categories) ids.append(category.id);
  filter_->categoryIds = ids;
  notifyListeners();
}

void WidgetFilterProductProvider::onSave() {
  QPointer<WidgetFilterProductProvider> self(this);
  setIsLoading(true);
  notifyListeners();
  try {
    if (filter_ != nullptr) {
      if (const QString name = nameText_.trimmed(); !name.isEmpty()) filter_->name = name;
      if (onFilter_) onFilter_(*filter_);
    }
    // A throw from onFilter_ skips this, so the sheet stays open and the loading flag is cleared
    // below.
    if (close_) close_();
  } catch (const std::exception&) {
    // Nothing to tell: the sheet stays as it is.
  }
  // Either callback may have destroyed this object, for instance by closing the sheet.
  if (!self) return;
  setIsLoading(false);
  notifyListeners();
}

ProductMultiSelectFilterWidgetProvider::ProductMultiSelectFilterWidgetProvider(
    OnSelect onSelect, QList<Product> products, OpenSelector openSelector, Feedback* feedback,
    QObject* parent)
    : NotifierDefault(feedback, parent),
      onSelect_(std::move(onSelect)),
      products_(std::move(products)),
      openSelector_(std::move(openSelector)) {}

QString ProductMultiSelectFilterWidgetProvider::description() const {
  if (products_.isEmpty()) return Translations::tr(QStringLiteral("toque_para_selecionar"));
  QStringList names;
  names.reserve(products_.size());
  for (const Product& product : products_) names.append(product.name);
  return names.join(QStringLiteral(", "));
}

void ProductMultiSelectFilterWidgetProvider::openSelect() {
  if (!openSelector_) return;
  try {
    QPointer<ProductMultiSelectFilterWidgetProvider> self(this);
    openSelector_(products_, [self](const QList<Product>& chosen) {
      // The choice may arrive after the field has been destroyed or disposed; it is then ignored.
      if (self && !self->isDisposed()) self->onSelected(chosen);
    });
  } catch (const std::exception& error) {
    // Covers a selector that fails to open or throws while opening, not a failure that comes after
    // openSelector_ has returned.
    filterErrorToast(feedback(), error);
  }
}

void ProductMultiSelectFilterWidgetProvider::onSelected(const QList<Product>& products) {
  products_ = products;
  // Clears the mark on this object's copies, so both onSelect_ and the next opening of the
  // selector get products with isSelected false. Being in the list is what counts as chosen.
  for (Product& product : products_) product.isSelected = false;
  notifyListeners();
  if (onSelect_) onSelect_(products_);
}

CategoryFilterWidgetProvider::CategoryFilterWidgetProvider(OnSelect onSelect,
                                                           QList<Category> categories,
                                                           OpenPicker openPicker,
                                                           Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      onSelect_(std::move(onSelect)),
      categories_(std::move(categories)),
      openPicker_(std::move(openPicker)) {}

// Two categories named A and B read "A, B"; with none chosen the text is the hint to tap.
QString CategoryFilterWidgetProvider::description() const {
  if (categories_.isEmpty()) return Translations::tr(QStringLiteral("toque_para_selecionar"));
  QStringList names;
  names.reserve(categories_.size());
  for (const Category& category : categories_) names.append(category.name);
  return names.join(QStringLiteral(", "));
}

void CategoryFilterWidgetProvider::openPicker() {
  if (!openPicker_) return;
  try {
    QPointer<CategoryFilterWidgetProvider> self(this);
    openPicker_(categories_, [self](const QList<Category>& chosen) {
      if (self && !self->isDisposed()) self->onSelected(chosen);
    });
  } catch (const std::exception& error) {
    filterErrorToast(feedback(), error);
  }
}

// Stores before it notifies, so a redraw reads the new description, and reports to onSelect_ last.
void CategoryFilterWidgetProvider::onSelected(const QList<Category>& categories) {
  categories_ = categories;
  notifyListeners();
  if (onSelect_) onSelect_(categories_);
}

}  // namespace zunaro
