#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "feedback/feedback.h"
#include "models/configuration.h"
#include "models/order_item.h"
#include "models/product.h"
#include "models/product_filter.h"
#include "provider/paged_list_holder.h"
#include "service/api/api_reply.h"

namespace zunaro {

class Api;
class ConfigurationsSingleton;
class PreferencesStore;

// What the product picker's holder works with. The dialogs are the view's:
// unset, the option prompt answers an empty list at once and the flavour
// chooser does nothing.
struct ProductPickerDeps {
  Api* api{};
  Feedback* feedback{};
  // The signed-in company's configuration; none without a navigation
  // context or a user (the stock rule then does not apply).
  std::function<std::optional<Configuration>()> configuration{};
  // Reads the stored sort order; may be null.
  ConfigurationsSingleton* configurations{};
  // The alert of a refused reply with its error list; a plain alert when
  // unset.
  std::function<void(const Json& reply)> replyErrors{};
  // The option chooser for a product: the chosen options, or none when it
  // was closed without "adicionar". Completes once.
  std::function<QCoro::Task<std::optional<QList<OrderItemOption>>>(Product)> promptOptions{};
  // The flavour chooser for a product: the confirmed flavours (the sheet
  // already closed), or none when it was closed without confirming.
  std::function<QCoro::Task<std::optional<QList<OrderItemProductFlavor>>>(Product, bool)>
      chooseFlavors{};
};

// The product picker's state: the company's products page by page, the
// staff's selection (kept through every reload), the stock rule, the
// flavour and option prompts, the items built from the chosen products
// and, in order mode, their one save. Three modes: order (orderId set, the
// saved lines go to onSelect), quick sale (the unsaved items go to
// onSelect) and single product (the tapped product goes to
// onSelectProduct). It never closes the picker: the opener does.
class ProductSelectWidgetProvider : public PagedListHolder<Product> {
  Q_OBJECT
  Q_DISABLE_COPY(ProductSelectWidgetProvider)

 public:
  using OnSelect = std::function<void(const QList<OrderItem>&)>;
  using OnSelectProduct = std::function<void(const Product&)>;
  using ProductRef = std::shared_ptr<Product>;

  struct Options {
    bool justSelectProduct{false};
    OnSelectProduct onSelectProduct{};
    bool quickSaleMode{false};
    bool useDeliveryPrice{false};
    // Off: the first page waits for an explicit init() (tests, benchmark).
    bool startAtOnce{true};
  };

  ProductSelectWidgetProvider(ProductPickerDeps deps, OnSelect onSelect, QString orderId,
                              Options options, QObject* parent = nullptr);
  ~ProductSelectWidgetProvider() override;

  // Reads the stored sort order, then loads page 1.
  [[nodiscard]] QCoro::Task<void> init();

  // The filter bar's text (no load), the category strip's choice and the
  // sort dialog's choice (each reloads from page 1).
  void setNameText(const QString& text);
  void setCategories(QList<Category> categories);
  void setOrderBy(const QString& orderBy);
  const ProductFilter& filter() const { return filter_; }
  // The stored preferences (the sort dialog keeps its choice there); null
  // when the opener gave none.
  PreferencesStore* preferences() const;

  [[nodiscard]] QCoro::Task<void> checkProduct(bool value, int index);
  // A product: pick it at once; none: confirm the selection.
  [[nodiscard]] QCoro::Task<void> selectProducts(std::optional<Product> product);
  [[nodiscard]] QCoro::Task<void> selectFlavors(int index);
  void removeFlavor(int index);
  void removeFromCart(qint64 productId);
  void openRegister();

  const QList<ProductRef>& products() const { return products_; }
  int selectedCount() const;
  QList<Product> selectedProducts() const;
  // The selection's entry for an id (the loaded product itself).
  ProductRef selectionEntry(qint64 id) const { return selection_.value(id); }

  const QString& orderId() const { return orderId_; }
  bool justSelectProduct() const { return options_.justSelectProduct; }
  bool quickSaleMode() const { return options_.quickSaleMode; }
  bool useDeliveryPrice() const { return options_.useDeliveryPrice; }
  // The company's switches, as the rows and the dialog read them.
  bool useStock() const;
  bool multiSelection() const;
  // A save (or a pick's prompts) is running: picks, ticks, flavour
  // buttons and confirm are ignored meanwhile.
  bool saving() const { return saving_; }
  bool busy() const { return saving_ || prompting_; }

  // Whether the stock rule refuses this product (stock below 1 while both
  // the product and the company count stock).
  static bool stockRefuses(const Product& product, const std::optional<Configuration>& config);
  // Counts as selected: ticked or with chosen flavours.
  static bool countsAsSelected(const Product& product);

  // Steps of the Part's algorithms, public for their tests and benchmark.
  void _applySelections(QList<ProductRef>& loaded);
  void _syncSelection(const ProductRef& product);
  static bool _hasSelectableOptionGroups(const Product& product);
  [[nodiscard]] QCoro::Task<Product> _ensureProductDetailLoaded(Product product);
  [[nodiscard]] QCoro::Task<bool> _ensureOptionsSelected(qint64 productId);
  OrderItem _buildOrderItem(const Product& product) const;
  [[nodiscard]] QCoro::Task<void> _saveToOrder(QList<OrderItem> items);

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Product>>> fetchPage(int page);
  void applyPage(QList<Product> rows, bool replace);
  bool refuseByStock(const Product& product);
  ProductRef loadedById(qint64 id) const;
  int indexOf(qint64 id) const;
  void toast(const QString& text, ToastOverlayTypeEnum type);
  void showReplyError(const ApiError& error, const QString& message);
  [[nodiscard]] QCoro::Task<void> pickOrConfirm(std::optional<Product> product);
  [[nodiscard]] QCoro::Task<std::optional<QList<OrderItemOption>>> _promptOptionsForProduct(
      Product product);

  ProductPickerDeps deps_;
  OnSelect onSelect_;
  QString orderId_;
  Options options_;
  ProductFilter filter_;
  QList<ProductRef> products_;
  QHash<qint64, ProductRef> selection_;
  QList<qint64> selectionOrder_;
  bool saving_{false};
  bool prompting_{false};
};

}  // namespace zunaro
