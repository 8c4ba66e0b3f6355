/*
 * Loads the flavours of one product, counts the units chosen of each and hands the confirmed
 * choice to a callback. The constructor starts the load through the paged loader, which ends in
 * setItems() on a list or in failed() on a refusal. The chosen amounts live on the flavour records
 * themselves, while a search only rebuilds a list of indexes into them, so filtering never loses a
 * choice. Adding a unit and confirming both test the total against the variation limit and, where
 * it applies, the product's shared stock.
 */
#include "provider/select_flavor_to_order_widget_provider.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "pricing/order_item_pricing_calculator.h"
#include "provider/picker_texts.h"
#include "service/api/product_flavor_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// The base class is built first and reads deps.feedback before deps is moved into deps_; from then
// on only deps_ may be used. The loader is the last member, so the members its callbacks use exist
// before it does.
SelectFlavorToOrderWidgetProvider::SelectFlavorToOrderWidgetProvider(Deps deps, OnConfirm onConfirm,
                                                                     Product product,
                                                                     bool useDeliveryPrice,
                                                                     QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      onConfirm_(std::move(onConfirm)),
      product_(std::move(product)),
      useDeliveryPrice_(useDeliveryPrice),
      loader_(
          *this, deps_.feedback, [this](int) { return fetchFlavors(); },
          [this](QList<ProductFlavor> rows, bool) { setItems(std::move(rows)); }, loadRules()) {
  fireAndForget(loadVariations());
}

// A refusal, or a success whose `data` is no list: the reply's error alert
// and the error page. An exception: its error toast and the error page.
PagedListRules SelectFlavorToOrderWidgetProvider::loadRules() {
  PagedListRules rules;
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.firstPageHook = [this](const ApiError* failure) { failed(failure); };
  rules.keepRowsWithoutList = false;
  return rules;
}

void SelectFlavorToOrderWidgetProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

void SelectFlavorToOrderWidgetProvider::toast(const QString& text, ToastOverlayTypeEnum type) {
  if (deps_.feedback) deps_.feedback->toast(text, type);
}

QCoro::Task<void> SelectFlavorToOrderWidgetProvider::loadVariations() {
  // A product with id 0 sends no request, and the chooser stays empty.
  if (product_.id == 0) co_return;
  QCoro::Task<bool> loading = loader_.load();
  co_await std::move(loading);
}

QCoro::Task<ApiReply<ApiPage<ProductFlavor>>> SelectFlavorToOrderWidgetProvider::fetchFlavors() {
  if (!deps_.api) throw std::runtime_error("Api não inicializada");
  QCoro::Task<ApiReply<QList<ProductFlavor>>> sent =
      ProductFlavorService::list(*deps_.api, product_.id);
  ApiReply<QList<ProductFlavor>> reply = co_await std::move(sent);
  if (!reply.ok()) co_return ApiReply<ApiPage<ProductFlavor>>::failure(reply.error());
  // A plain list: no paging, so no further page.
  ApiPage<ProductFlavor> page;
  page.rows = std::move(reply).value();
  co_return ApiReply<ApiPage<ProductFlavor>>::success(std::move(page));
}

void SelectFlavorToOrderWidgetProvider::failed(const ApiError* failure) {
  setHasError(true);
  // The error state is set in every case, but a message is shown only for a failure that exists
  // and was not handled already. A reply body that is an object goes to replyErrors when that is
  // set; otherwise the plain message is alerted.
  if (!failure || failure->handled) return;
  if (deps_.replyErrors && failure->body.is_object()) {
    deps_.replyErrors(failure->body);
  } else if (deps_.feedback) {
    fireAndForget(deps_.feedback->alert(failure->message));
  }
}

void SelectFlavorToOrderWidgetProvider::retry() {
  // The loader is put back to its start first, so the load that follows asks for the list anew.
  loader_.reset();
  fireAndForget(loadVariations());
}

void SelectFlavorToOrderWidgetProvider::setItems(QList<ProductFlavor> items) {
  for (ProductFlavor& flavor : items) {
    // Written as a negated comparison so that NaN, which fails every comparison, becomes 0 along
    // with the negatives.
    if (!(flavor.selectedAmount >= 0)) flavor.selectedAmount = 0;
  }
  items_ = std::move(items);
  // The old indexes refer to the replaced list, so the search is dropped and every new flavour is
  // shown.
  searchText_.clear();
  itemsToShow_.clear();
  for (int i = 0; i < items_.size(); ++i) itemsToShow_.append(i);
  notifyListeners();
}

void SelectFlavorToOrderWidgetProvider::search(const QString& text) {
  searchText_ = text;
  itemsToShow_.clear();
  // Only case is ignored here: accents must match, unlike in a search that folds them.
  const QString needle = text.toLower();
  for (int i = 0; i < items_.size(); ++i) {
    if (needle.isEmpty() || items_[i].name.toLower().contains(needle)) itemsToShow_.append(i);
  }
  notifyListeners();
}

int SelectFlavorToOrderWidgetProvider::_currentSelected() const {
  int total = 0;
  // Each amount is truncated before it is added, so 1.5 and 1.5 give 2, not 3. Flavours hidden by
  // the search count too.
  for (const ProductFlavor& flavor : items_) total += int(std::trunc(flavor.selectedAmount));
  return total;
}

bool SelectFlavorToOrderWidgetProvider::_useStock() const {
  return deps_.useStock && deps_.useStock();
}

// True when the flavours draw on the product's own stock: stock control is on, the product keeps
// the stock for its flavours and its stock is considered at all.
bool SelectFlavorToOrderWidgetProvider::sharesMainStock() const {
  return _useStock() && product_.stockByMainProduct && product_.considersStock;
}

int SelectFlavorToOrderWidgetProvider::remainingVariations() const {
  const qint64 left = product_.productVariationAmountLimit - _currentSelected();
  // With a limit of 4 and 3 units chosen, 1 remains; with 5 chosen the result is held at 0 instead
  // of turning negative.
  return left > 0 ? int(left) : 0;
}

std::optional<QString> SelectFlavorToOrderWidgetProvider::stockInfoText() const {
  if (!sharesMainStock()) return std::nullopt;
  // Counts the units chosen here as already taken: a stock of 10 with 3 chosen reads as 7.
  return picker_texts::doubleText(product_.stock - _currentSelected()) +
         QStringLiteral(" disponíveis");
}

void SelectFlavorToOrderWidgetProvider::addAmount(int index) {
  try {
    if (index < 0 || index >= items_.size()) return;
    ProductFlavor& flavor = items_[index];
    const qint64 limit = product_.productVariationAmountLimit;
    // Tested before the unit is added, so reaching the limit refuses the next one. A limit of 0
    // refuses every unit.
    if (_currentSelected() >= limit) {
      toast(picker_texts::fill("limiteDeVariacoesDoProduto", product_.name, QString::number(limit)),
            ToastOverlayTypeEnum::warn);
      return;
    }
    // The shared stock has to cover all flavours plus the new unit: with a stock of 3 and 3
    // chosen, 3 < 4 refuses it.
    if (sharesMainStock() && product_.stock < _currentSelected() + 1) {
      toast(picker_texts::fill("produto_sem_estoque_suficiente", product_.name),
            ToastOverlayTypeEnum::error);
      return;
    }
    // Where each flavour has its own stock, only that flavour's amount counts against it, and a
    // stock that is not given counts as 0.
    if (_useStock() && !product_.stockByMainProduct && flavor.effectiveConsidersStock() &&
        flavor.effectiveStock().value_or(0) < flavor.selectedAmount + 1) {
      toast(picker_texts::fill("produto_sem_estoque_suficiente", flavor.resolveName()),
            ToastOverlayTypeEnum::error);
      return;
    }
    flavor.selectedAmount += 1;
    notifyListeners();
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void SelectFlavorToOrderWidgetProvider::removeAmount(int index) {
  if (index < 0 || index >= items_.size()) return;
  ProductFlavor& flavor = items_[index];
  // Stops at zero without telling the listeners, as nothing changed.
  if (flavor.selectedAmount == 0) return;
  flavor.selectedAmount -= 1;
  notifyListeners();
}

// Tests the totals again because loaded flavours may arrive with amounts already set, which never
// went through addAmount(). Each refusal shows a toast and returns before the callback, leaving
// the choice as it was.
void SelectFlavorToOrderWidgetProvider::selectFlavors() {
  try {
    const QList<OrderItemProductFlavor> snapshots =
        OrderItemPricingCalculator::resolveSnapshots(items_, useDeliveryPrice_);
    if (snapshots.isEmpty()) {
      toast(Translations::tr(QStringLiteral("selecione_pelo_menos_uma_variacao")),
            ToastOverlayTypeEnum::warn);
      return;
    }
    qint64 total = 0;
    for (const OrderItemProductFlavor& snapshot : snapshots) {
      // Truncated one by one, the same way as in _currentSelected(), so both totals follow one
      // rule.
      total += qint64(std::trunc(snapshot.amount));
    }
    const qint64 limit = product_.productVariationAmountLimit;
    // The units are already counted here, so a total equal to the limit passes: 4 of 4 is
    // confirmed, 5 of 4 refused.
    if (total > limit) {
      toast(picker_texts::fill("limiteDeVariacoesDoProduto", product_.name, QString::number(limit)),
            ToastOverlayTypeEnum::warn);
      return;
    }
    if (sharesMainStock() && product_.stock < double(total)) {
      toast(picker_texts::fill("produto_sem_estoque_suficiente", product_.name),
            ToastOverlayTypeEnum::error);
      return;
    }
    // Runs inside the try, so a standard exception thrown by the callback ends as an error toast.
    if (onConfirm_) onConfirm_(snapshots);
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
