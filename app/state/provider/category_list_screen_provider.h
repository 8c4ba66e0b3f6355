#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/category.h"
#include "provider/admin_list_deps.h"
#include "provider/reorderable_list_provider.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// What the category form hands back: the stored category, or none when the
// server stored it without answering it (the list then reloads).
using CategoryOnSave = std::function<void(const std::optional<Category>& saved)>;

struct CategoryListDeps : AdminListDeps {
  // Shows the category form for `category` (none: a new one, stored with
  // `order`); the form calls `onSave`, the opener closes it after.
  std::function<void(const std::optional<Category>& category, qint64 order, CategoryOnSave onSave)>
      openForm{};
};

// The category list's state: every category page by page (for users who
// may reorder, the rest of the pages load at once, so a reorder sends the
// whole list), the drag reorder, the optimistic delete and the form's saves
// (a new category at the end, an edited one in place).
class CategoryListScreenProvider : public ReorderableListProvider<Category> {
  Q_OBJECT
  Q_DISABLE_COPY(CategoryListScreenProvider)

 public:
  static constexpr int kPageSize = 45;

  // `filterActive` and `requestAction` are the route's arguments. With
  // `startAtOnce` page 1 loads now.
  CategoryListScreenProvider(CategoryListDeps deps, std::optional<bool> filterActive,
                             std::optional<QString> requestAction, bool startAtOnce = true,
                             QObject* parent = nullptr);
  ~CategoryListScreenProvider() override;

  const std::optional<QString>& requestAction() const { return requestAction_; }
  // Sent as `active_on_menu`.
  bool activeOnly() const { return activeOnly_; }
  // "manage_registrations": the add button, the row buttons, the handles.
  bool canManage() const;
  // Every row shows its handle; it is enabled for users who manage
  // registrations once every page is loaded.
  bool canReorder() const override { return true; }
  bool reorderEnabled() const override { return canManage() && allPagesLoaded(); }

  // The page the paging names; for users who may reorder, the pages after
  // it follow one by one.
  [[nodiscard]] QCoro::Task<bool> loadCategories() { return loadPages(); }
  // Pull to refresh: page 1 again.
  void refresh() { reload(); }
  // The same page again.
  void retry() { fireAndForget(loadPages()); }

  // The list body of `page`.
  Json listBody(int page) const;

  // A row dragged from `from` to `to` (the drop position, counted before
  // the row leaves): moved at once, then the whole order is sent.
  bool moveRow(int from, int to) override;
  [[nodiscard]] QCoro::Task<void> updateOrder();

  // The form for a new category (none) or for the row at `index`.
  void openRegister(const std::optional<Category>& category = std::nullopt,
                    std::optional<int> index = std::nullopt);
  // The `order` of the next new category: the server's count plus those
  // added since.
  qint64 nextOrder() const;
  // What the form saved: a new category at the end, an edited one in place
  // (found by its id); none: page 1 again.
  void onSaved(const std::optional<Category>& saved, std::optional<qint64> editedId);

  // Asks, then deletes.
  [[nodiscard]] QCoro::Task<void> alertDelete(Category category, int index);
  // Takes the row off at once; a refusal or an exception puts it back.
  [[nodiscard]] QCoro::Task<void> deleteCategory(Category category, int index);

  void dispose() override;

 protected:
  // A reorder sends every row, so whoever may reorder gets every page.
  bool followsEveryPage() const override { return canManage(); }
  void replaced() override { added_ = 0; }

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Category>>> fetchPage(int page);
  [[nodiscard]] QCoro::Task<ApiReply<Json>> updateOrderCall();

  CategoryListDeps deps_;
  std::optional<QString> requestAction_;
  bool activeOnly_{false};
  // New categories appended since page 1 last loaded.
  int added_{0};
};

}  // namespace zunaro
