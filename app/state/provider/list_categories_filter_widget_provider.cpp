/*
 * Feeds a category filter with pages of categories active on the menu and hands the owner the
 * ticked ones. Each page goes from fetchPage to applyPage, which sets the ticks before the rows
 * enter items_. A tick changed by the user is stored in its row, and onSelected then collects the
 * ticked rows for the owner.
 */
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
    : PagedListHolder(
          feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<Category> rows, bool replace) { applyPage(std::move(rows), replace); },
          PagedListRules::warnOnLaterPage(
              Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar")))),
      api_(api),
      onSelect_(std::move(onSelect)),
      selectedItems_(std::move(selectedItems)) {
  // Comes after the members are set, because the load leads to fetchPage and applyPage, which read
  // api_ and selectedItems_.
  fireAndForget(loadPage());
}

QCoro::Task<ApiReply<ApiPage<Category>>> ListCategoriesFilterWidgetProvider::fetchPage(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  body["active_on_menu"] = true;
  return CategoryService::list(*api_, Json(std::move(body)));
}

void ListCategoriesFilterWidgetProvider::applyPage(QList<Category> loaded, bool replace) {
  // The owner's ticks, restored on every page as it arrives.
  for (Category& category : loaded) {
    // Compared by id alone, so an owner's copy with other outdated fields still matches.
    category.isSelected = std::any_of(selectedItems_.cbegin(), selectedItems_.cend(),
                                      [&](const Category& c) { return c.id == category.id; });
  }
  if (replace) items_.clear();
  items_.append(std::move(loaded));
}

void ListCategoriesFilterWidgetProvider::selectCatgeory(bool value, int index) {
  // With 3 rows loaded, 0 to 2 are accepted; for 3 neither the owner nor the listeners hear
  // anything.
  if (index < 0 || index >= items_.size()) return;
  items_[index].isSelected = value;
  // The owner is told before the listeners. A std::exception from its callback is toasted inside,
  // so the listeners are still notified.
  onSelected();
  notifyListeners();
}

void ListCategoriesFilterWidgetProvider::onSelected() {
  try {
    // Built afresh in list order. With nothing ticked the owner receives an empty list rather than
    // no call.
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
