#include "provider/list_categories_filter_widget_provider.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/category_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ListCategoriesFilterWidgetProvider::ListCategoriesFilterWidgetProvider(
    Api* api, Feedback* feedback, OnSelect onSelect, QList<Category> selectedItems, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      onSelect_(std::move(onSelect)),
      selectedItems_(std::move(selectedItems)) {
  fireAndForget(loadCategories());
}

QCoro::Task<void> ListCategoriesFilterWidgetProvider::loadCategories() {
  QPointer<ListCategoriesFilterWidgetProvider> self(this);
  const quint64 generation = ++loadGeneration_;
  const int page = pagination().page;
  std::optional<QString> failure;
  try {
    if (page == 1) {
      setIsLoading(true);
    } else {
      setIsLoadingMore(true);
    }
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    JsonObject body;
    body["page"] = page;
    body["per_page"] = 45;
    body["active_on_menu"] = true;
    QCoro::Task<ApiReply<ApiPage<Category>>> sent =
        CategoryService::list(*api_, Json(std::move(body)));
    ApiReply<ApiPage<Category>> reply = co_await std::move(sent);
    if (!self || generation != loadGeneration_) co_return;
    if (reply.ok()) {
      setHasError(false);
      QList<Category> loaded = std::move(reply.value().rows);
      for (Category& category : loaded) {
        category.isSelected = std::any_of(selectedItems_.cbegin(), selectedItems_.cend(),
                                          [&](const Category& c) { return c.id == category.id; });
      }
      if (page == 1) {
        items_ = std::move(loaded);
      } else {
        items_.append(loaded);
      }
      updatePaginationFrom(reply->pagination);
      notifyListeners();
    } else if (page == 1) {
      setHasError(true);
    } else if (Feedback* out = feedback(); out && !reply.handled()) {
      out->toast(reply.error().serverMessage
                     ? reply.message()
                     : Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar")),
                 ToastOverlayTypeEnum::warn);
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self || generation != loadGeneration_) co_return;
  if (failure) {
    if (Feedback* out = feedback()) out->toast(*failure, ToastOverlayTypeEnum::error);
    if (page == 1) setHasError(true);
  }
  setIsLoading(false);
  setIsLoadingMore(false);
}

void ListCategoriesFilterWidgetProvider::loadMore() {
  if (isLoading() || isLoadingMore()) return;
  if (pagination().currentPage >= pagination().lastPage) return;
  fireAndForget(loadCategories());
}

void ListCategoriesFilterWidgetProvider::selectCatgeory(bool value, int index) {
  if (index < 0 || index >= items_.size()) return;
  items_[index].isSelected = value;
  onSelected();
  notifyListeners();
}

void ListCategoriesFilterWidgetProvider::onSelected() {
  try {
    QList<Category> ticked;
    for (const Category& category : items_) {
      if (category.isSelected) ticked.append(category);
    }
    if (onSelect_) onSelect_(ticked);
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

}  // namespace zunaro
