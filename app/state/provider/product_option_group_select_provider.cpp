/*
 * Feeds a picker of option groups: pages arrive through the base class's loader, ticks are kept as
 * ids apart from the loaded rows, and confirming turns those ids back into groups. Typing stores
 * the text at once, but the reload waits for the debounce. Linked ids win over ticks both when
 * toggling and when confirming.
 */
#include "provider/product_option_group_select_provider.h"

#include <stdexcept>

#include "provider/product_option_groups_list_provider.h"
#include "service/api/product_option_group_service.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

namespace {

PagedListRules optionGroupPickerRules() {
  PagedListRules rules;
  rules.laterPage = PagedListRules::LaterPage::Nothing;
  return rules;
}

}  // namespace

ProductOptionGroupSelectProvider::ProductOptionGroupSelectProvider(
    Api* api, Feedback* feedback, QSet<qint64> linkedIds, OnConfirm onConfirm,
    std::unique_ptr<DebounceTimer> timer, QObject* parent)
    : ReorderableListProvider(
          feedback,
          [this](int page) -> QCoro::Task<ApiReply<ApiPage<ProductOptionGroup>>> {
            // The members read here are not yet set when the base receives this lambda; the first
            // load starts in the constructor body, after them.
            if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
            return ProductOptionGroupService::list(*api_, optionGroupListBody(page, search_));
          },
          optionGroupPickerRules(), parent),
      api_(api),
      linkedIds_(std::move(linkedIds)),
      onConfirm_(std::move(onConfirm)),
      debounce_(
          700, [this] { reload(); }, std::move(timer)) {
  fireAndForget(loadItems());
}

void ProductOptionGroupSelectProvider::dispose() {
  debounce_.dispose();
  ReorderableListProvider::dispose();
}

void ProductOptionGroupSelectProvider::onSearchChanged(const QString& text) {
  search_ = text;
  debounce_.textChanged(text);
}

void ProductOptionGroupSelectProvider::toggleSelection(qint64 id) {
  if (linkedIds_.contains(id)) return;
  // remove() answers whether the id was there, so only an absent one is inserted.
  if (!selectedIds_.remove(id)) selectedIds_.insert(id);
  tellChanged(indexOfId(id));
}

void ProductOptionGroupSelectProvider::confirmSelection() {
  QList<ProductOptionGroup> chosen;
  for (const ProductOptionGroup& group : items()) {
    if (selectedIds_.contains(group.id) && !linkedIds_.contains(group.id)) chosen.append(group);
  }
  // A copy, so the callback outlives this provider if calling it destroys the provider.
  const OnConfirm onConfirm = onConfirm_;
  if (onConfirm) onConfirm(chosen);
}

}  // namespace zunaro
