#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/additional.h"
#include "models/category.h"
#include "models/product.h"
#include "models/product_filter.h"
#include "provider/paged_list_holder.h"
#include "provider/search_debounce.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// The add-on picker's state: the catalogue's add-ons page by page, at first
// those of the line's product category alone; the category chips replace
// that limit, the search narrows by name after 700 ms. A tap hands the
// opener a list of one add-on; the opener closes the picker.
class AdditionalWidgetSelectProvider : public PagedListHolder<Additional> {
  Q_OBJECT
  Q_DISABLE_COPY(AdditionalWidgetSelectProvider)

 public:
  static constexpr int kSearchWaitMs = 700;
  using OnSelect = std::function<void(const QList<Additional>&)>;

  // With `startAtOnce` page 1 loads now. `timer`: the search's wait (none:
  // the event loop's).
  AdditionalWidgetSelectProvider(Api* api, Feedback* feedback, std::optional<Category> category,
                                 OnSelect onSelect, std::unique_ptr<DebounceTimer> timer = {},
                                 bool startAtOnce = true, QObject* parent = nullptr);
  ~AdditionalWidgetSelectProvider() override;

  const std::optional<Category>& category() const { return category_; }
  const QList<Additional>& items() const { return items_; }
  const ProductFilter& filter() const { return filter_; }
  const QString& requestAction() const { return requestAction_; }
  // The chips shown selected when the row is made.
  QList<Category> chosenCategories() const {
    return filter_.categories.value_or(QList<Category>());
  }

  Json listBody(int page) const;

  // The chip row's selection: it replaces the category limit.
  void onCategoriesChanged(const QList<Category>& categories);
  void onSearchChanged(const QString& text);
  void onSelected(const std::optional<Additional>& additional);
  // The add-on list over the picker (its empty state's "adicionar_item").
  [[nodiscard]] QCoro::Task<void> openAdditionals();

  void dispose() override;

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Additional>>> fetchPage(int page);

  Api* api_{};
  std::optional<Category> category_;
  OnSelect onSelect_;
  QString requestAction_{QStringLiteral("selectItem")};
  ProductFilter filter_;
  QList<Additional> items_;
  SearchDebounce search_;
};

// The category the add-on picker starts limited to for a line of this
// product: the product's category, or one made from its id; none without a
// product or a category.
std::optional<Category> productCategoryOf(const Product* product);

}  // namespace zunaro
