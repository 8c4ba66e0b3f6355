#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/category.h"
#include "provider/paged_list_holder.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// The category picker's state: the categories page by page and, in
// "selectMultiItem" mode, their ticks. A pick goes to the caller as a list
// (one category in "selectItem" mode, the ticked ones in "selecionar"); the
// caller closes the picker.
class CategoryWidgetSelectProvider : public PagedListHolder<Category> {
  Q_OBJECT
  Q_DISABLE_COPY(CategoryWidgetSelectProvider)

 public:
  using OnSelect = std::function<void(const QList<Category>& categories)>;

  // `filterActive` unset: true exactly when `requestAction` is not empty.
  // With `startAtOnce` page 1 loads now.
  CategoryWidgetSelectProvider(Api* api, Feedback* feedback, OnSelect onSelect,
                               QString requestAction, std::optional<bool> filterActive = {},
                               bool startAtOnce = true, QObject* parent = nullptr);
  ~CategoryWidgetSelectProvider() override;

  const QList<Category>& items() const { return items_; }
  const QString& requestAction() const { return requestAction_; }
  bool isMultiSelect() const { return requestAction_ == QLatin1String("selectMultiItem"); }
  bool activeOnly() const { return activeOnly_; }

  Json listBody(int page) const;

  void selectCatgeory(bool value, int index);
  // Multi mode: the ticked categories (maybe none); otherwise `category`
  // alone, and nothing without one.
  void onSelected(const std::optional<Category>& category = std::nullopt);
  // The category list over the picker (its empty state's "adicionar_item").
  [[nodiscard]] QCoro::Task<void> openCategories();

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Category>>> fetchPage(int page);

  Api* api_{};
  OnSelect onSelect_;
  QString requestAction_;
  bool activeOnly_{false};
  QList<Category> items_;
};

}  // namespace zunaro
