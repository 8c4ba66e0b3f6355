#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/product.h"
#include "models/product_flavor.h"
#include "feedback/feedback.h"
#include "provider/list_edit.h"
#include "provider/notifier_default.h"
#include "provider/record_list_provider.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// What the flavour list's holder works with.
struct FlavorListDeps {
  Api* api{};
  Feedback* feedback{};
  // The alert of a refused reply with its error list; the feedback's
  // alertErrors when unset.
  std::function<void(const Json& reply)> replyErrors{};
  // Opens the flavour form in its sheet for that flavour (none: a new one).
  // The form calls `onSaved` with the flavour the server saved; the opener
  // closes the sheet after it.
  std::function<void(const std::optional<ProductFlavor>& flavor,
                     std::function<void(const std::optional<ProductFlavor>& saved)> onSaved)>
      openForm{};
};

// The flavours of the half-and-half product being edited, in display order:
// loaded from the server, reordered by dragging (the whole list is sent),
// deleted at once and put back when the server refuses or the call fails,
// added and edited through the flavour form. An unsaved product (id 0) has
// none and only asks to be saved first.
class ProductVariationsListWidgetProvider : public NotifierDefault, public RecordListSource {
  Q_OBJECT
  Q_DISABLE_COPY(ProductVariationsListWidgetProvider)

 public:
  using OnChange = std::function<void(const QList<ProductFlavor>& flavors)>;

  // Starts loading at once for a saved product.
  ProductVariationsListWidgetProvider(FlavorListDeps deps, OnChange onChange,
                                      std::optional<Product> product, QObject* parent = nullptr);
  ~ProductVariationsListWidgetProvider() override;

  const std::optional<Product>& product() const { return product_; }
  bool isSaved() const { return product_ && product_->id > 0; }
  const QList<ProductFlavor>& flavors() const { return flavors_; }

  // The list view's side: every flavour at once, always reorderable.
  NotifierDefault& holder() override { return *this; }
  int count() const override { return int(flavors_.size()); }
  QList<ListEdit> takeEdits() override { return std::exchange(edits_, {}); }
  void loadMore() override {}
  void reload() override;
  bool canReorder() const override { return true; }
  bool moveRow(int from, int to) override;

  // (Re)loads the list; nothing for an unsaved product.
  [[nodiscard]] QCoro::Task<void> loadVariations();
  // A row dropped from `oldIndex` at `newIndex` (the drop position counts
  // the moved row while it is still in place), then the whole order sent.
  void moveFlavor(int oldIndex, int newIndex);
  [[nodiscard]] QCoro::Task<void> updateOrder();
  // "update" edits, "delete" asks and deletes; anything else does nothing.
  void onOpenMenu(const ProductFlavor& flavor, int index, const QString& action);
  [[nodiscard]] QCoro::Task<void> alertDelete(ProductFlavor flavor, int index);
  // Opens the form (no flavour: a new one, appended when saved).
  void addVariation(std::optional<ProductFlavor> flavor = std::nullopt,
                    std::optional<int> index = std::nullopt);

 private:
  void toast(const QString& text, std::optional<ToastOverlayTypeEnum> type);
  void showReplyErrors(const Json& body, const QString& message);
  [[nodiscard]] QCoro::Task<void> removeAt(ProductFlavor flavor);
  void applySaved(const std::optional<ProductFlavor>& stored, std::optional<int> index);

  FlavorListDeps deps_;
  OnChange onChange_;
  std::optional<Product> product_;
  QList<ProductFlavor> flavors_;
  QList<ListEdit> edits_;
  // Each load's number: a reply of an older load is dropped.
  int loadSeq_{0};
};

}  // namespace zunaro
