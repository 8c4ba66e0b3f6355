#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "models/product_option_group.h"
#include "provider/notifier_default.h"
#include "provider/reorderable_list_provider.h"
#include "provider/search_debounce.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// The option group picker of the product form: every group of the company
// page by page, searched by name 700 ms after the last change; the groups
// already linked show ticked and cannot be chosen; confirming hands the
// chosen groups that are loaded now, in load order. A later page that fails
// is left out silently and asked for again on the next scroll.
class ProductOptionGroupSelectProvider : public ReorderableListProvider<ProductOptionGroup> {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(const QList<ProductOptionGroup>& chosen)>;

  // Starts loading page 1. `timer`: the search's wait (tests inject one).
  ProductOptionGroupSelectProvider(Api* api, Feedback* feedback, QSet<qint64> linkedIds,
                                   OnConfirm onConfirm, std::unique_ptr<DebounceTimer> timer = {},
                                   QObject* parent = nullptr);

  const QString& searchText() const { return search_; }
  bool isLinked(qint64 id) const { return linkedIds_.contains(id); }
  bool isSelected(qint64 id) const { return selectedIds_.contains(id); }

  [[nodiscard]] QCoro::Task<bool> loadItems() { return loadPages(); }
  // "tentar_novamente": page 1 again.
  void refresh() { reload(); }
  void onSearchChanged(const QString& text);
  // Ticks or unticks a group; a linked one stays as it is.
  void toggleSelection(qint64 id);
  void confirmSelection();

  void dispose() override;

 protected:
  bool followsEveryPage() const override { return false; }

 private:
  Api* api_{};
  QSet<qint64> linkedIds_;
  OnConfirm onConfirm_;
  QString search_;
  QSet<qint64> selectedIds_;
  SearchDebounce debounce_;
};

}  // namespace zunaro
