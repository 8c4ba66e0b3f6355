#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/category.h"
#include "provider/notifier_default.h"
#include "provider/optimistic_removal.h"
#include "provider/paged_list_loader.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// What the category form hands back: the stored category, or none when the
// server stored it without answering it (the list then reloads).
using CategoryOnSave = std::function<void(const std::optional<Category>& saved)>;

struct CategoryListDeps {
  Api* api{};
  Feedback* feedback{};
  // hasAdminPermission of the signed-in user.
  std::function<bool(const QString& alias)> can{};
  // Shows the category form for `category` (none: a new one, stored with
  // `order`); the form calls `onSave`, the opener closes it after.
  std::function<void(const std::optional<Category>& category, qint64 order, CategoryOnSave onSave)>
      openForm{};
};

// The category list's state: every category page by page (for users who
// may reorder, the rest of the pages load at once, so a reorder sends the
// whole list), the drag reorder, the optimistic delete and the form's saves
// (a new category at the end, an edited one in place).
class CategoryListScreenProvider : public NotifierDefault {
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

  const QList<Category>& items() const { return items_; }
  const std::optional<QString>& requestAction() const { return requestAction_; }
  // Sent as `active_on_menu`.
  bool activeOnly() const { return activeOnly_; }
  // "manage_registrations": the add button, the row buttons, the handles.
  bool canManage() const;
  // Every page is loaded and none is on its way: the handles are enabled.
  bool allPagesLoaded() const;
  bool canReorder() const { return canManage() && allPagesLoaded(); }

  // The page the paging names; for users who may reorder, the pages after
  // it follow one by one.
  [[nodiscard]] QCoro::Task<bool> loadCategories();
  // The list scrolled near its end.
  void loadMore();
  // Pull to refresh: page 1 again.
  void refresh();
  // "tentar_novamente": the same page again.
  void retry();

  // The list body of `page`.
  Json listBody(int page) const;

  // A row dragged from `from` to `to` (the drop position, counted before
  // the row leaves): moved at once, then the whole order is sent.
  void moveRow(int from, int to);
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

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Category>>> fetchPage(int page);
  void toast(const QString& text, std::optional<ToastOverlayTypeEnum> type);

  CategoryListDeps deps_;
  std::optional<QString> requestAction_;
  bool activeOnly_{false};
  QList<Category> items_;
  PagedListLoader<Category> loader_;
  OptimisticRemoval<Category, qint64> removal_;
  // New categories appended since page 1 last loaded.
  int added_{0};
};

}  // namespace zunaro
