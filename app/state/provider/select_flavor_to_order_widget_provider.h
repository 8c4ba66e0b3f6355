#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/order_item_product_flavor.h"
#include "models/product.h"
#include "models/product_flavor.h"
#include "feedback/feedback.h"
#include "provider/notifier_default.h"
#include "provider/paged_list_loader.h"

namespace zunaro {

class Api;
class Feedback;

// The flavour chooser's state: the flavours of one half-and-half product,
// the units chosen of each (on the flavour records, this chooser's own
// copies) within the product's variation limit and the stock rules, and
// the confirmation that hands the picker the line's flavour records.
class SelectFlavorToOrderWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(const QList<OrderItemProductFlavor>&)>;

  struct Deps {
    Api* api{};
    Feedback* feedback{};
    // The company's stock control; false without a signed-in user.
    std::function<bool()> useStock{};
    // The alert of a refused reply (its error list); a plain alert when unset.
    std::function<void(const Json& reply)> replyErrors{};
  };

  // Starts loading the flavours at once.
  SelectFlavorToOrderWidgetProvider(Deps deps, OnConfirm onConfirm, Product product,
                                    bool useDeliveryPrice, QObject* parent = nullptr);

  const Product& product() const { return product_; }
  bool useDeliveryPrice() const { return useDeliveryPrice_; }
  const QList<ProductFlavor>& items() const { return items_; }
  // Indexes into items() of the flavours the search shows.
  const QList<int>& itemsToShow() const { return itemsToShow_; }
  const QString& searchText() const { return searchText_; }

  [[nodiscard]] QCoro::Task<void> loadVariations();
  // "tentar_novamente".
  void retry();
  // Stores a loaded list: negative chosen amounts become 0.
  void setItems(QList<ProductFlavor> items);
  void search(const QString& text);
  // By index into items().
  void addAmount(int index);
  void removeAmount(int index);
  // The confirm button.
  void selectFlavors();

  int remainingVariations() const;
  std::optional<QString> stockInfoText() const;
  bool useStockNow() const { return _useStock(); }

  // Σ of the chosen units, each truncated, over every flavour.
  int _currentSelected() const;
  bool _useStock() const;

  // The sheet closed: a reply still on its way changes nothing.
  void dispose() override;

 private:
  // The flavours as one page without a further one.
  QCoro::Task<ApiReply<ApiPage<ProductFlavor>>> fetchFlavors();
  void failed(const ApiError* failure);
  PagedListRules loadRules();

  bool sharesMainStock() const;
  void toast(const QString& text, ToastOverlayTypeEnum type);

  Deps deps_;
  OnConfirm onConfirm_;
  Product product_;
  bool useDeliveryPrice_{};
  QString searchText_;
  QList<ProductFlavor> items_;
  QList<int> itemsToShow_;
  PagedListLoader<ProductFlavor> loader_;
};

}  // namespace zunaro
