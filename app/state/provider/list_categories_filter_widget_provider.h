#pragma once

#include <QList>

#include <QCoroTask>

#include <functional>

#include "models/category.h"
#include "provider/paged_list_holder.h"

namespace zunaro {

class Api;
class Feedback;

// The category strip's state: the company's categories active on the menu,
// page by page, each with its tick; the owner receives the ticked ones after
// every change. The ticks the owner had chosen are restored as pages arrive.
class ListCategoriesFilterWidgetProvider : public PagedListHolder<Category> {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<Category>&)>;

  // Starts loading page 1 at once.
  ListCategoriesFilterWidgetProvider(Api* api, Feedback* feedback, OnSelect onSelect,
                                     QList<Category> selectedItems, QObject* parent = nullptr);

  const QList<Category>& items() const { return items_; }

  void selectCatgeory(bool value, int index);
  void onSelected();

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Category>>> fetchPage(int page);
  void applyPage(QList<Category> loaded, bool replace);

  Api* api_{};
  OnSelect onSelect_;
  QList<Category> selectedItems_;
  QList<Category> items_;
};

}  // namespace zunaro
