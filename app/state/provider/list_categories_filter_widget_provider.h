#pragma once

#include <QList>

#include <QCoroTask>

#include <functional>

#include "models/category.h"
#include "provider/notifier_default.h"
#include "provider/paged_list_loader.h"

namespace zunaro {

class Api;
class Feedback;

// The category strip's state: the company's categories active on the menu,
// page by page, each with its tick; the owner receives the ticked ones after
// every change. The ticks the owner had chosen are restored as pages arrive.
class ListCategoriesFilterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<Category>&)>;

  // Starts loading page 1 at once.
  ListCategoriesFilterWidgetProvider(Api* api, Feedback* feedback, OnSelect onSelect,
                                     QList<Category> selectedItems, QObject* parent = nullptr);

  const QList<Category>& items() const { return items_; }

  // POST categories/list with `page`, `per_page` 45 and `active_on_menu`
  // true. A reply of a superseded load is dropped.
  [[nodiscard]] QCoro::Task<void> loadCategories();
  // The strip scrolled near its end.
  void loadMore();
  void selectCatgeory(bool value, int index);
  void onSelected();

  void dispose() override;

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Category>>> fetchPage(int page);
  void applyPage(QList<Category> loaded, bool replace);

  Api* api_{};
  OnSelect onSelect_;
  QList<Category> selectedItems_;
  QList<Category> items_;
  PagedListLoader<Category> loader_;
};

}  // namespace zunaro
