#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/additional.h"
#include "models/product_filter.h"
#include "provider/admin_list_deps.h"
#include "provider/reorderable_list_provider.h"
#include "provider/search_debounce.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// What the add-on form hands back: the stored add-on, or none when the
// server stored it without answering it (the list then reloads).
using AdditionalOnSave = std::function<void(const std::optional<Additional>& saved)>;

struct AdditionalsListDeps : AdminListDeps {
  // Shows the add-on form for `additional` (none: a new one); the form calls
  // `onSave`, the opener closes it after.
  std::function<void(const std::optional<Additional>& additional, AdditionalOnSave onSave)>
      openForm{};
  // Shows the filter sheet over a copy of the filter; "buscar" hands the
  // edited copy to `onFilter`.
  std::function<void(const ProductFilter& copy, std::function<void(const ProductFilter&)> onFilter)>
      openFilter{};
  // The search's wait; none: the event loop's timer.
  std::function<std::unique_ptr<DebounceTimer>()> makeTimer{};
};

// The add-on list's state: the add-ons page by page under a name and
// category filter, the typed search after 700 ms, the drag reorder while
// nothing filters (for users who may, over every page, loaded first), the
// optimistic delete and the form's saves (a new add-on on top, an edited
// one in place).
class AdditionalsListScreenProvider : public ReorderableListProvider<Additional> {
  Q_OBJECT
  Q_DISABLE_COPY(AdditionalsListScreenProvider)

 public:
  static constexpr int kPageSize = 45;
  static constexpr int kSearchWaitMs = 700;

  explicit AdditionalsListScreenProvider(AdditionalsListDeps deps, bool startAtOnce = true,
                                         QObject* parent = nullptr);
  ~AdditionalsListScreenProvider() override;

  const ProductFilter& filter() const { return filter_; }
  bool canManage() const;
  // No name and no category set.
  bool isUnfiltered() const;
  // The rows show drag handles: unfiltered, and the user may reorder.
  bool canReorder() const override { return isUnfiltered() && canManage(); }
  // Every page is loaded and none is on its way: the handles are enabled.
  bool reorderEnabled() const override { return canReorder() && allPagesLoaded(); }

  [[nodiscard]] QCoro::Task<bool> loadAdditionals() { return loadPages(); }
  // Pull to refresh and "tentar_novamente".
  void refresh() { reload(); }
  Json listBody(int page) const;

  // The search field's text, on every change, its button and its clear.
  void onSearchChanged(const QString& text);
  void openFilterBottomSheet();
  // The sheet's "buscar": its filter replaces ours, page 1 again.
  void applyFilter(const ProductFilter& filter);

  bool moveRow(int from, int to) override;
  [[nodiscard]] QCoro::Task<void> updateOrder();

  // "update" or "delete" from a row's menu.
  void popUpMenuClick(const Additional& additional, int index, const QString& entry);
  void openRegister(const std::optional<Additional>& additional = std::nullopt,
                    std::optional<int> index = std::nullopt);
  void onSaved(const std::optional<Additional>& saved, std::optional<qint64> editedId);
  [[nodiscard]] QCoro::Task<void> alertDelete(Additional additional, int index);
  [[nodiscard]] QCoro::Task<void> deleteAdditional(Additional additional, int index);

  void dispose() override;

 protected:
  // A reorder sends every row: while one is possible, the pages follow.
  bool followsEveryPage() const override { return canReorder(); }

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Additional>>> fetchPage(int page);
  [[nodiscard]] QCoro::Task<ApiReply<Json>> updateOrderCall();
  static QString filterText(const ProductFilter& filter);

  AdditionalsListDeps deps_;
  ProductFilter filter_;
  QString unfilteredText_;
  SearchDebounce search_;
};

}  // namespace zunaro
