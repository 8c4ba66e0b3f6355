/*
 * Lets the user pick products from a paged list and adds them to an order as items. A tap goes
 * through selectProducts() with a product; in multiple selection checkProduct() and
 * selectFlavors() fill a cart, and selectProducts() without a product confirms it. Both end in
 * pickOrConfirm(), which builds the items and passes them to _saveToOrder(). Loaded rows are
 * shared pointers, and selection_ holds the chosen ones by id, so the cart outlives reloads and
 * filter changes; selectionOrder_ keeps the order of choosing. Since a reload can replace the rows
 * during any wait, the gestures remember an id and look the row up again.
 */
#include "provider/product_select_widget_provider.h"

#include <QPointer>

#include <chrono>
#include <exception>
#include <stdexcept>

#include "pricing/order_item_pricing_calculator.h"
#include "provider/picker_texts.h"
#include "provider/product_filter_providers.h"
#include "service/api/order_service.h"
#include "service/api/reply_outcome.h"
#include "service/api/product_service.h"
#include "singleton/configurations_singleton.h"
#include "singleton/filter_preferences.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// Clears a flag when the gesture that set it ends, however it ends.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  // A copy would clear the flag when it was destroyed, while the gesture was still running.
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// The base class is built before the members, so it takes deps.feedback before deps is moved from.
// The two lambdas use members that do not exist yet at that point and must not be called until
// construction is over.
ProductSelectWidgetProvider::ProductSelectWidgetProvider(ProductPickerDeps deps, OnSelect onSelect,
                                                         QString orderId, Options options,
                                                         QObject* parent)
    : PagedListHolder(
          deps.feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<Product> rows, bool replace) { applyPage(std::move(rows), replace); },
          PagedListRules::warnOnLaterPage(
              Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar")))),
      deps_(std::move(deps)),
      onSelect_(std::move(onSelect)),
      orderId_(std::move(orderId)),
      options_(std::move(options)) {
  // Started from the body, when every member exists, because the task begins to run at once.
  if (options_.startAtOnce) fireAndForget(init());
}

ProductSelectWidgetProvider::~ProductSelectWidgetProvider() = default;

void ProductSelectWidgetProvider::toast(const QString& text, ToastOverlayTypeEnum type) {
  if (deps_.feedback && !isDisposed()) deps_.feedback->toast(text, type);
}

// Errors already handled elsewhere are dropped. Without a replyErrors callback even an object body
// is shown as plain message text.
void ProductSelectWidgetProvider::showReplyError(const ApiError& error, const QString& message) {
  if (error.handled || isDisposed()) return;
  if (deps_.replyErrors && error.body.is_object()) {
    deps_.replyErrors(error.body);
  } else if (deps_.feedback) {
    fireAndForget(deps_.feedback->alert(message));
  }
}

// ---- loading -------------------------------------------------------------------

QCoro::Task<void> ProductSelectWidgetProvider::init() {
  QPointer<ProductSelectWidgetProvider> self(this);
  try {
    if (deps_.configurations) {
      QCoro::Task<void> read =
          filter_preferences::initProductFilter(&filter_, deps_.configurations);
      co_await std::move(read);
      if (!self) co_return;
    }
  } catch (const std::exception& error) {
    // A failed read of the stored filter is only told; the first page is loaded all the same, with
    // filter_ as it stands.
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) co_await loadPage();
}

// Not a coroutine itself: a missing Api throws at the call, before there is a task to await. The
// filter is read at each call, so a later page uses the filter as it is then.
QCoro::Task<ApiReply<ApiPage<Product>>> ProductSelectWidgetProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return ProductService::list(*deps_.api, productFilterPageBody(filter_, page, kPageSize));
}

void ProductSelectWidgetProvider::applyPage(QList<Product> rows, bool replace) {
  QList<ProductRef> loaded;
  loaded.reserve(rows.size());
  for (Product& product : rows) loaded.append(std::make_shared<Product>(std::move(product)));
  // Has to come before the append, which moves the rows out of `loaded`.
  _applySelections(loaded);
  // Only the shown rows are dropped; selection_ stays, so products chosen under another filter
  // remain in the cart.
  if (replace) products_.clear();
  products_.append(std::move(loaded));
}

void ProductSelectWidgetProvider::setNameText(const QString& text) {
  // Does not reload, unlike the category and order setters: the text takes effect with the next
  // load.
  filter_.name = text;
}

void ProductSelectWidgetProvider::setCategories(QList<Category> categories) {
  filter_.categories = std::move(categories);
  reload();
}

void ProductSelectWidgetProvider::setOrderBy(const QString& orderBy) {
  filter_.orderBy = orderBy;
  reload();
}

// ---- selection -------------------------------------------------------------------

bool ProductSelectWidgetProvider::countsAsSelected(const Product& product) {
  // Chosen flavours count even without a tick, so selectFlavors() can put a product in the cart
  // without setting isSelected.
  return product.isSelected || !product.selectedFlavors.isEmpty();
}

// Carries the user's choices over to freshly loaded rows and makes the cart point at them. Row and
// cart entry are then one object again, with the newly loaded data, and a change to one shows in
// the other.
void ProductSelectWidgetProvider::_applySelections(QList<ProductRef>& loaded) {
  if (selection_.isEmpty()) return;
  for (ProductRef& product : loaded) {
    auto found = selection_.find(product->id);
    if (found == selection_.end()) continue;
    const ProductRef& chosen = found.value();
    product->isSelected = chosen->isSelected;
    product->selectedFlavors = chosen->selectedFlavors;
    product->selectedOptions = chosen->selectedOptions;
    // Must stay last: `chosen` refers to this very slot, so replacing it earlier would copy the
    // new row's empty choices onto itself.
    found.value() = product;
  }
}

// To be called after any change to a product's tick or flavours; it brings the map and the order
// list in line with them.
void ProductSelectWidgetProvider::_syncSelection(const ProductRef& product) {
  if (!product) return;
  if (countsAsSelected(*product)) {
    // A product already in the cart keeps its place: choosing 5, then 8, then 5 again leaves the
    // order 5, 8.
    if (!selection_.contains(product->id)) selectionOrder_.append(product->id);
    selection_.insert(product->id, product);
  } else if (selection_.remove(product->id) > 0) {
    selectionOrder_.removeOne(product->id);
  }
}

int ProductSelectWidgetProvider::selectedCount() const {
  int count = 0;
  for (const ProductRef& product : selection_) {
    if (countsAsSelected(*product)) ++count;
  }
  return count;
}

// Returns copies in the order of choosing, including products that are not among the rows loaded
// now.
QList<Product> ProductSelectWidgetProvider::selectedProducts() const {
  QList<Product> out;
  for (qint64 id : selectionOrder_) {
    const ProductRef product = selection_.value(id);
    if (product && countsAsSelected(*product)) out.append(*product);
  }
  return out;
}

// Searches the loaded rows only; a cart product that the current filter hides gives null.
ProductSelectWidgetProvider::ProductRef ProductSelectWidgetProvider::loadedById(qint64 id) const {
  for (const ProductRef& product : products_) {
    if (product->id == id) return product;
  }
  return nullptr;
}

int ProductSelectWidgetProvider::indexOf(qint64 id) const {
  for (int i = 0; i < products_.size(); ++i) {
    if (products_[i]->id == id) return i;
  }
  return -1;
}

bool ProductSelectWidgetProvider::useStock() const {
  // Without a configuration the stock rule is off.
  const std::optional<Configuration> config =
      deps_.configuration ? deps_.configuration() : std::nullopt;
  return config && config->useStock;
}

bool ProductSelectWidgetProvider::multiSelection() const {
  // Just-select mode wins over the company's setting.
  if (options_.justSelectProduct) return false;
  const std::optional<Configuration> config =
      deps_.configuration ? deps_.configuration() : std::nullopt;
  return config && config->selectMultipleProducts;
}

bool ProductSelectWidgetProvider::stockRefuses(const Product& product,
                                               const std::optional<Configuration>& config) {
  // Refused only when the product, a configuration and its stock setting all ask for the check. A
  // stock of 1 passes and 0 does not.
  return product.considersStock && config && config->useStock && product.stock < 1;
}

// True means refused, and the user has been told already, so the caller only has to stop.
bool ProductSelectWidgetProvider::refuseByStock(const Product& product) {
  if (!stockRefuses(product, deps_.configuration ? deps_.configuration() : std::nullopt)) {
    return false;
  }
  toast(picker_texts::fill("produto_sem_estoque_suficiente", product.name),
        ToastOverlayTypeEnum::error);
  return true;
}

// A group without options gives nothing to choose, so it does not cause a prompt.
bool ProductSelectWidgetProvider::_hasSelectableOptionGroups(const Product& product) {
  for (const ProductOptionGroup& group : product.optionGroups) {
    if (!group.options.isEmpty()) return true;
  }
  return false;
}

// Option groups already present are taken as a sign that the detail is loaded, and no request is
// sent. A failed request gives back the product as it came, so the gesture goes on without the
// groups.
QCoro::Task<Product> ProductSelectWidgetProvider::_ensureProductDetailLoaded(Product product) {
  if (!product.optionGroups.isEmpty() || product.id <= 0 || !deps_.api) co_return product;
  try {
    QCoro::Task<ApiReply<Product>> sent = ProductService::getById(*deps_.api, product.id);
    ApiReply<Product> reply = co_await std::move(sent);
    if (!reply.ok()) co_return product;
    Product full = std::move(reply).value();
    // The server knows nothing of the choices made here, so they are copied onto its reply. The
    // reply's flavours are replaced only when some were chosen.
    full.isSelected = product.isSelected;
    full.selectedOptions = product.selectedOptions;
    if (!product.selectedFlavors.isEmpty()) full.selectedFlavors = product.selectedFlavors;
    co_return full;
  } catch (const std::exception&) {
    co_return product;
  }
}

QCoro::Task<std::optional<QList<OrderItemOption>>>
ProductSelectWidgetProvider::_promptOptionsForProduct(Product product) {
  // An empty list means that nobody could be asked and the gesture goes on without options;
  // nullopt means the prompt was cancelled, and the callers stop.
  if (!deps_.promptOptions || !deps_.feedback || !deps_.feedback->hasContext()) {
    co_return QList<OrderItemOption>{};
  }
  QCoro::Task<std::optional<QList<OrderItemOption>>> asked =
      deps_.promptOptions(std::move(product));
  co_return co_await std::move(asked);
}

// False when the product is no longer loaded or the prompt was cancelled. Otherwise the options
// are stored on the loaded row, and the caller sets the tick and updates the cart.
QCoro::Task<bool> ProductSelectWidgetProvider::_ensureOptionsSelected(qint64 productId) {
  QPointer<ProductSelectWidgetProvider> self(this);
  ProductRef loaded = loadedById(productId);
  if (!loaded) co_return false;
  QCoro::Task<Product> detailed = _ensureProductDetailLoaded(*loaded);
  Product full = co_await std::move(detailed);
  if (!self) co_return false;
  // The list may have been reloaded meanwhile: work on the product as it
  // is loaded now, keeping its selection.
  loaded = loadedById(productId);
  if (!loaded) co_return false;
  // The choices come from the row as it is now, not from the copy made before the request. The
  // detail is then written into the existing object, so a cart entry sharing it sees the change
  // too.
  full.isSelected = loaded->isSelected;
  full.selectedFlavors = loaded->selectedFlavors;
  full.selectedOptions = loaded->selectedOptions;
  *loaded = std::move(full);
  if (_hasSelectableOptionGroups(*loaded)) {
    QCoro::Task<std::optional<QList<OrderItemOption>>> asked = _promptOptionsForProduct(*loaded);
    std::optional<QList<OrderItemOption>> chosen = co_await std::move(asked);
    if (!self) co_return false;
    if (!chosen) co_return false;
    // The prompt is another wait in which the list can be reloaded, so the row is looked up once
    // more and the options go to the current one.
    if (ProductRef now = loadedById(productId)) {
      now->selectedOptions = *chosen;
      loaded = now;
    }
    loaded->selectedOptions = *chosen;
  } else {
    // With nothing to choose, options left from an earlier choice must not reach the order.
    loaded->selectedOptions.clear();
  }
  co_return true;
}

// ---- gestures ----------------------------------------------------------------------

QCoro::Task<void> ProductSelectWidgetProvider::checkProduct(bool value, int index) {
  if (busy() || index < 0 || index >= products_.size()) co_return;
  QPointer<ProductSelectWidgetProvider> self(this);
  // The index holds only until the first wait, as a reload may put another product there; from
  // here on the id identifies the row.
  const qint64 id = products_[index]->id;
  try {
    if (value) {
      if (refuseByStock(*products_[index])) {
        // Nothing has changed, but the listeners are told so that a checkbox already flipped on
        // screen can go back to the stored tick.
        notifyListeners();
        co_return;
      }
      bool allowed = false;
      {
        FlagScope prompting(prompting_);
        QCoro::Task<bool> ensured = _ensureOptionsSelected(id);
        allowed = co_await std::move(ensured);
        if (!self) co_return;
      }
      if (!allowed) {
        notifyListeners();
        co_return;
      }
    }
    ProductRef product = loadedById(id);
    if (!product) co_return;
    if (!value) product->selectedOptions.clear();
    product->isSelected = value;
    // Comes after the changes above, because it decides from them whether the product belongs in
    // the cart.
    _syncSelection(product);
    notifyListeners();
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// With a product it is picked at once; without one the cart is confirmed. In just-select mode the
// product only goes to the callback and no order is touched.
QCoro::Task<void> ProductSelectWidgetProvider::selectProducts(std::optional<Product> product) {
  if (options_.justSelectProduct) {
    if (options_.onSelectProduct && product) options_.onSelectProduct(*product);
    co_return;
  }
  if (busy()) co_return;
  QPointer<ProductSelectWidgetProvider> self(this);
  saving_ = true;
  notifyListeners();
  QCoro::Task<void> gesture = pickOrConfirm(std::move(product));
  co_await std::move(gesture);
  if (!self) co_return;
  // Reached after failures too, because pickOrConfirm() turns standard exceptions into toasts.
  saving_ = false;
  notifyListeners();
}

QCoro::Task<void> ProductSelectWidgetProvider::pickOrConfirm(std::optional<Product> product) {
  QPointer<ProductSelectWidgetProvider> self(this);
  try {
    QList<OrderItem> items;
    if (!product) {
      const QList<Product> chosen = selectedProducts();
      if (chosen.isEmpty()) {
        toast(Translations::tr(QStringLiteral("selecione_pelo_menos_uma_variacao")),
              ToastOverlayTypeEnum::warn);
        co_return;
      }
      for (const Product& each : chosen) {
        OrderItem item = _buildOrderItem(each);
        // Options were asked for when the product was put in the cart, so confirming does not
        // prompt again.
        if (!each.selectedOptions.isEmpty()) {
          item.options.assign(each.selectedOptions.cbegin(), each.selectedOptions.cend());
        }
        items.append(std::move(item));
      }
    } else {
      // A direct pick has not been through checkProduct(), so the stock is checked here.
      if (refuseByStock(*product)) co_return;
      QCoro::Task<Product> detailed = _ensureProductDetailLoaded(*product);
      Product full = co_await std::move(detailed);
      if (!self) co_return;
      OrderItem item = _buildOrderItem(full);
      if (_hasSelectableOptionGroups(full)) {
        QCoro::Task<std::optional<QList<OrderItemOption>>> asked = _promptOptionsForProduct(full);
        std::optional<QList<OrderItemOption>> chosen = co_await std::move(asked);
        // Cancelling the options prompt drops the whole pick; nothing is saved.
        if (!self || !chosen) co_return;
        item.options.assign(chosen->cbegin(), chosen->cend());
      }
      items.append(std::move(item));
    }
    QCoro::Task<void> saved = _saveToOrder(std::move(items));
    co_await std::move(saved);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> ProductSelectWidgetProvider::selectFlavors(int index) {
  if (busy() || index < 0 || index >= products_.size()) co_return;
  if (!deps_.chooseFlavors) co_return;
  QPointer<ProductSelectWidgetProvider> self(this);
  const qint64 id = products_[index]->id;
  bool pickNow = false;
  try {
    std::optional<QList<OrderItemProductFlavor>> chosen;
    {
      FlagScope prompting(prompting_);
      QCoro::Task<std::optional<QList<OrderItemProductFlavor>>> asked =
          deps_.chooseFlavors(*products_[index], options_.useDeliveryPrice);
      chosen = co_await std::move(asked);
      if (!self) co_return;
      if (!chosen) co_return;
      ProductRef product = loadedById(id);
      if (!product) co_return;
      // Stored before the options are asked for, so the cart already holds the product with its
      // flavours during that prompt.
      product->selectedFlavors = *chosen;
      _syncSelection(product);
      notifyListeners();
      if (multiSelection()) {
        QCoro::Task<bool> ensured = _ensureOptionsSelected(id);
        const bool allowed = co_await std::move(ensured);
        if (!self) co_return;
        product = loadedById(id);
        if (!product) co_return;
        // Cancelled options undo the flavours as well; the sync below then takes the product out
        // of the cart unless it is ticked.
        if (!allowed) product->selectedFlavors.clear();
        _syncSelection(product);
        notifyListeners();
      } else {
        pickNow = true;
      }
    }
    // Waits until the scope above has cleared prompting_, since selectProducts() returns without
    // doing anything while busy().
    if (pickNow) {
      if (ProductRef product = loadedById(id)) {
        QCoro::Task<void> picked = selectProducts(*product);
        co_await std::move(picked);
      }
    }
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void ProductSelectWidgetProvider::removeFlavor(int index) {
  if (busy() || index < 0 || index >= products_.size()) return;
  const ProductRef& product = products_[index];
  product->selectedFlavors.clear();
  // A product that is also ticked stays in the cart without its flavours.
  _syncSelection(product);
  notifyListeners();
}

void ProductSelectWidgetProvider::removeFromCart(qint64 productId) {
  if (busy()) return;
  // The cart entry goes first and by id, because the product may not be among the loaded rows.
  if (selection_.remove(productId) > 0) selectionOrder_.removeOne(productId);
  if (ProductRef product = loadedById(productId)) {
    // The visible row is reset too; otherwise the next _syncSelection() on it would put it back in
    // the cart.
    product->isSelected = false;
    product->selectedFlavors.clear();
    product->selectedOptions.clear();
  }
  notifyListeners();
}

void ProductSelectWidgetProvider::openRegister() {
  if (!deps_.feedback) return;
  QCoro::Task<QVariant> opened = deps_.feedback->openRoute(QStringLiteral("/products/list"));
  fireAndForget(std::move(opened));
}

// ---- items and their save ------------------------------------------------------------

OrderItem ProductSelectWidgetProvider::_buildOrderItem(const Product& product) const {
  // The price depends on the chosen flavours, so they must be on the product before this is
  // called. Options are not copied here; pickOrConfirm() adds them to the item.
  const OrderItemPricing pricing = OrderItemPricingCalculator::compute(
      product.selectedFlavors, product, options_.useDeliveryPrice);
  OrderItem item;
  item.value = pricing.unitValue();
  item.cost = pricing.unitCost();
  item.productId = product.id;
  item.name = product.name;
  item.amount = 1;
  item.orderId = orderId_;
  item.flavors.assign(product.selectedFlavors.cbegin(), product.selectedFlavors.cend());
  return item;
}

QCoro::Task<void> ProductSelectWidgetProvider::_saveToOrder(QList<OrderItem> items) {
  QPointer<ProductSelectWidgetProvider> self(this);
  notifyListeners();
  try {
    if (options_.quickSaleMode) {
      // Quick sale sends nothing to the server: the opener gets the items as built here.
      if (onSelect_) onSelect_(items);
    } else {
      if (!deps_.api) throw std::runtime_error("Api não inicializada");
      JsonArray rows;
      for (const OrderItem& item : items) rows.emplace_back(item.toMap());
      JsonObject body;
      body["items"] = std::move(rows);
      QCoro::Task<ApiReply<QList<OrderItem>>> sent =
          OrderItemService::saveBatch(*deps_.api, Json(std::move(body)), orderId_);
      ApiReply<QList<OrderItem>> reply = co_await std::move(sent);
      if (!self || isDisposed()) co_return;
      // Malformed: the server said success but `data` is no list of lines;
      // the lines were added all the same, so the toast shows, and nothing
      // goes to the opener.
      const bool added = reply.ok() || reply.error().kind == ApiErrorKind::Malformed;
      // The opener receives the lines as the server returned them, not the ones sent.
      if (reply.ok() && onSelect_) onSelect_(reply.value());
      if (!added && outcomeUnknown(reply.error())) {
        // The lines may be saved: the cart goes (a second confirm could
        // add them twice) and the opener reads the order again; an empty
        // batch tells it so.
        toast(Translations::tr(QStringLiteral("itens_podem_ter_sido_adicionados")),
              ToastOverlayTypeEnum::warn);
        if (onSelect_) onSelect_({});
      } else if (added) {
        // Builds the plural: one item gives "Produto adicionado com sucesso", two give "Produtos
        // adicionados com sucesso".
        const QString s = items.size() >= 2 ? QStringLiteral("s") : QString();
        ToastOptions shown;
        shown.type = ToastOverlayTypeEnum::ok;
        shown.duration = std::chrono::seconds(2);
        if (deps_.feedback) {
          deps_.feedback->toast(QStringLiteral("Produto") + s + QStringLiteral(" adicionado") + s +
                                    QStringLiteral(" com sucesso"),
                                std::move(shown));
        }
      } else {
        showReplyError(reply.error(), reply.message());
      }
    }
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // The opener's callback or the wait for the server may have ended this object, hence the check.
  if (self) notifyListeners();
}

// Null when no configurations were given, which callers have to expect.
PreferencesStore* ProductSelectWidgetProvider::preferences() const {
  return deps_.configurations ? &deps_.configurations->store() : nullptr;
}

}  // namespace zunaro
