#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/product_option_group.h"
#include "provider/notifier_default.h"
#include "provider/optimistic_removal.h"
#include "provider/reorderable_list_provider.h"
#include "provider/search_debounce.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// The list body of the option groups: `page`, `per_page` 45 and, when the
// search is not empty, `name` exactly as typed.
Json optionGroupListBody(int page, const QString& search);

// The option group list: the company's groups page by page, searched by name
// 700 ms after the last change, deleted at once and put back when the server
// refuses or the call fails, created and edited in the form's dialog.
class ProductOptionGroupsListProvider : public ReorderableListProvider<ProductOptionGroup> {
  Q_OBJECT

 public:
  using Permission = std::function<bool(const QString& alias)>;
  // What the form hands back: the saved group, or none for a create that
  // succeeded without a record.
  using OnSaved = std::function<void(const std::optional<ProductOptionGroup>& saved)>;
  // Opens the form for `group` (none: a new one); the screen closes it after
  // `onSaved`.
  using OpenForm =
      std::function<void(const std::optional<ProductOptionGroup>& group, OnSaved onSaved)>;

  // Starts loading page 1. `timer`: the search's wait (tests inject one).
  ProductOptionGroupsListProvider(Api* api, Feedback* feedback, Permission can,
                                  std::unique_ptr<DebounceTimer> timer = {},
                                  QObject* parent = nullptr);

  Api* api() const { return api_; }
  const QString& searchText() const { return search_; }
  // Adding, editing, deleting and tapping a row need `manage_registrations`.
  bool canManage() const;
  void setOpenForm(OpenForm open) { openForm_ = std::move(open); }

  [[nodiscard]] QCoro::Task<bool> loadItems() { return loadPages(); }
  // Pull to refresh and "tentar_novamente": page 1 again.
  void refresh() { reload(); }
  void onSearchChanged(const QString& text);

  // None: a new group (shown on top); with its row index: that row.
  void openRegister(const std::optional<ProductOptionGroup>& group = std::nullopt,
                    std::optional<int> index = std::nullopt);
  // The saved group in place (index) or on top; none reloads page 1.
  void onSaved(const std::optional<ProductOptionGroup>& group, std::optional<int> index);
  // "update" or "delete" from a row's menu.
  void popUpMenuClick(const ProductOptionGroup& group, int index, const QString& action);
  [[nodiscard]] QCoro::Task<void> alertDelete(ProductOptionGroup group);
  // Takes the row off at once and asks the server; a refusal or an
  // exception puts it back in its place.
  [[nodiscard]] QCoro::Task<void> deleteGroup(ProductOptionGroup group);

  void dispose() override;

 protected:
  bool followsEveryPage() const override { return false; }

 private:
  Api* api_{};
  Permission can_;
  OpenForm openForm_;
  QString search_;
  SearchDebounce debounce_;
};

}  // namespace zunaro
