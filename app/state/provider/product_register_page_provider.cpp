/*
 * Holds the state of the product form and turns it into a create or an update request. The fields
 * are filled from the given product, changed through setters and pickers that notify the
 * listeners, checked by validate and gathered by buildBody. save guards the run with the loading
 * flag, and runSave keeps the order: checks, photo conversion, one multipart request, then the
 * reply. Whether the form's product has an id decides between create and update. The coroutines
 * hold a QPointer to the form, since it can go away while a dialog, picker or request is pending.
 */
#include "provider/product_register_page_provider.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "feedback/feedback.h"
#include "service/api/product_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/images/image_decoding.h"
#include "utils/number_text.h"
#include "utils/validations.h"

namespace zunaro {

namespace {

// The stock field's text, with a point and at least one decimal ("5.0",
// "2.5"); saving reads either separator.
QString stockFieldText(double value) {
  return NumberText::plain(value, NumberText::Separator::point);
}

// A variation bound: a whole number from 1 to 999.
bool validVariationBound(const QString& text) {
  // The range and the whole number are two separate checks: "2.5" lies between 1 and 999 but
  // toLongLong refuses it, so it is no valid bound.
  if (Validations::isValidValue(text, 999, 1) != Validations::valueOk) return false;
  bool whole = false;
  text.trimmed().toLongLong(&whole);
  return whole;
}

// Text that is empty or no whole number reads as 0: "12" gives 12, "2.5" and "" give 0. The bounds
// sent by buildBody have passed validate by then, so the fallback only matters when a body is
// built without it.
qint64 integerOr0(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

Json jsonText(const QString& text) {
  return jsonString(text);
}

}  // namespace

// The base is initialised first and reads deps.feedback before deps is moved from. After the move
// only deps_ may be used, which is why saving_ reads the member; deps_ must stay declared before
// saving_.
ProductRegisterPageProvider::ProductRegisterPageProvider(ProductFormDeps deps, OnSave onSave,
                                                         std::optional<Product> product,
                                                         QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      saving_(deps_.api, deps_.feedback, deps_.replyErrors),
      onSave_(std::move(onSave)),
      product_(std::move(product)) {
  if (product_) {
    notifyListeners();
    initFields(*product_);
  }
}

ProductRegisterPageProvider::~ProductRegisterPageProvider() = default;

void ProductRegisterPageProvider::dispose() {
  NotifierDefault::dispose();
}

void ProductRegisterPageProvider::toast(const QString& text,
                                        std::optional<ToastOverlayTypeEnum> type) {
  // Silent without a feedback object or after disposal. This covers a form that is disposed but
  // still exists; callers coming back from a co_await must check their QPointer first, as that
  // covers a destroyed one.
  if (!deps_.feedback || isDisposed()) return;
  ToastOptions options;
  options.type = type;
  deps_.feedback->toast(text, std::move(options));
}

// ---- filling ---------------------------------------------------------------------

void ProductRegisterPageProvider::initFields(const Product& product) {
  // A throw halfway keeps the fields filled so far, shows the error and still notifies, so the
  // screen matches whatever was set.
  try {
    selectedCategory_ = product.category;
    name_.setText(product.name);
    value_.setText(CurrencyInputMask::formatDouble(product.value));
    stock_.setText(stockFieldText(product.stock));
    considersStock_ = product.considersStock;
    considersUndelivered_ = product.considersUndelivered;
    sendToKitchen_ = product.sendToKitchen;
    barcode_.setText(product.barcode);
    cost_.setText(CurrencyInputMask::formatDouble(product.cost));
    // A product without a delivery price leaves the field untouched and so empty on a new form;
    // buildBody sends an empty field as null, not as a price of 0.
    if (product.deliveryValue) {
      deliveryValue_.setText(CurrencyInputMask::formatDouble(*product.deliveryValue));
    }
    description_.setText(product.description.value_or(QString()));
    // Goes through the setter, so it must come after selectedCategory_ is set: with no category
    // the setter refuses `true`, shows its error and leaves the flag as it was.
    setShowOnMenu(product.showOnMenu);
    showOnMenuTable_ = product.showOnMenuTable;
    useCategoryAdditionals_ = product.useCategoryAdditionals;
    activeOnMenu_ = product.activeOnMenu;
    // No print locale shows as `all`, and buildBody turns `all` back into null, so an untouched
    // product is sent as it came.
    printLocaleEnum_ = product.printLocale.value_or(PrintLocaleEnum::all);
    stockByMainProduct_ = product.stockByMainProduct;
    variationLimit_.setText(QString::number(product.productVariationAmountLimit));
    variationMin_.setText(QString::number(product.productVariationAmountMin));
    valuation_ = product.halfAndHalfProductValuation;
    productType_ = product.productType();
    comboItems_ = productType_ == ProductTypeEnum::combo ? product.comboItems : QList<ComboItem>{};
    optionGroups_ = product.optionGroups;
    // Filling is no edit. Adding, removing and reordering groups raise this flag, which
    // syncOptionGroups looks at before it sends anything.
    optionGroupsChanged_ = false;
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  notifyListeners();
}

// ---- setters ---------------------------------------------------------------------

void ProductRegisterPageProvider::setSelectedCategory(std::optional<Category> category) {
  selectedCategory_ = std::move(category);
  notifyListeners();
}

// Keeps the combo items, the loaded product's flags and the open tab in step with the type. The
// items are dropped on leaving combo, so going from combo to normal and back starts with an empty
// list.
void ProductRegisterPageProvider::setProductType(ProductTypeEnum type) {
  productType_ = type;
  switch (type) {
    case ProductTypeEnum::combo:
      if (product_) product_->halfAndHalfProduct = false;
      break;
    case ProductTypeEnum::halfAndHalf:
      comboItems_.clear();
      if (product_) product_->isCombo = false;
      break;
    case ProductTypeEnum::normal:
      comboItems_.clear();
      if (product_) {
        product_->halfAndHalfProduct = false;
        product_->isCombo = false;
      }
      break;
  }
  // Only half and half has variations, so any other type moves an open variations tab back to the
  // product tab.
  if (type != ProductTypeEnum::halfAndHalf && selectedTab_ == QLatin1String("variations")) {
    selectedTab_ = QStringLiteral("product");
  }
  notifyListeners();
}

void ProductRegisterPageProvider::selectTab(const QString& tab) {
  if (tab == selectedTab_) return;
  selectedTab_ = tab;
  notifyListeners();
}

void ProductRegisterPageProvider::setShowOnMenu(bool value) {
  // Only switching on needs a category; switching off passes without one. A refusal returns before
  // notifying, as nothing changed.
  if (value && !selectedCategory_) {
    toast(Translations::tr(QStringLiteral("selecionar_categoria_cardapio_online")),
          ToastOverlayTypeEnum::error);
    return;
  }
  showOnMenu_ = value;
  notifyListeners();
}

// A half and half product has a price of its own under just two valuations. Under the others, or
// while none is chosen, this answers false: validate then skips the price and buildBody sends 0.
bool ProductRegisterPageProvider::canSetValue() const {
  if (productType_ != ProductTypeEnum::halfAndHalf) return true;
  return valuation_ == HalfAndHalfValuation::productPrice ||
         valuation_ == HalfAndHalfValuation::sumWithProduct;
}

// Asked afresh on each call, so validate and buildBody follow the setting as it is at that moment.
// A missing callback or a missing configuration counts as off.
bool ProductRegisterPageProvider::stockControlOn() const {
  if (!deps_.configuration) return false;
  const std::optional<Configuration> config = deps_.configuration();
  return config && config->useStock;
}

// ---- combo items -----------------------------------------------------------------

void ProductRegisterPageProvider::addComboItem(ComboItem item) {
  comboItems_.append(std::move(item));
  notifyListeners();
}

void ProductRegisterPageProvider::removeComboItem(const ComboItem& item) {
  for (qsizetype i = 0; i < comboItems_.size(); ++i) {
    const ComboItem& at = comboItems_.at(i);
    // Both ids must match, so two rows of the same product with different row ids are told apart.
    // Only the first match is removed.
    if (at.productId == item.productId && at.id == item.id) {
      comboItems_.removeAt(i);
      break;
    }
  }
  notifyListeners();
}

void ProductRegisterPageProvider::updateComboItemQuantity(const ComboItem& item, double quantity) {
  for (ComboItem& at : comboItems_) {
    // The product id alone is compared and the first match wins. That is enough while a product
    // stands in the combo once, which pickComboProduct sees to.
    if (at.productId == item.productId) {
      at.quantity = quantity;
      break;
    }
  }
  notifyListeners();
}

// ---- option groups ---------------------------------------------------------------

void ProductRegisterPageProvider::addOptionGroups(const QList<ProductOptionGroup>& groups) {
  bool added = false;
  for (const ProductOptionGroup& group : groups) {
    // The check runs against the list as it grows, so a group that appears twice in `groups` is
    // also added once. If nothing is new, the changed flag stays down and nobody is notified.
    if (isOptionGroupLinked(group.id)) continue;
    optionGroups_.append(group);
    added = true;
  }
  if (!added) return;
  optionGroupsChanged_ = true;
  notifyListeners();
}

void ProductRegisterPageProvider::removeOptionGroup(int index) {
  if (index < 0 || index >= optionGroups_.size()) return;
  optionGroups_.removeAt(index);
  optionGroupsChanged_ = true;
  notifyListeners();
}

void ProductRegisterPageProvider::reorderOptionGroups(int oldIndex, int newIndex) {
  if (oldIndex < 0 || oldIndex >= optionGroups_.size()) return;
  // The drop index counts the moved row itself when it moves down.
  if (oldIndex < newIndex) --newIndex;
  // With three groups, dragging row 0 to drop index 3 gives 2 after the decrement, the last row.
  // An index beyond either end is clamped, not refused; the check on oldIndex proves the list is
  // not empty, so the upper bound is at least 0.
  newIndex = std::clamp(newIndex, 0, int(optionGroups_.size()) - 1);
  optionGroups_.move(oldIndex, newIndex);
  optionGroupsChanged_ = true;
  notifyListeners();
}

bool ProductRegisterPageProvider::isOptionGroupLinked(qint64 groupId) const {
  for (const ProductOptionGroup& group : optionGroups_) {
    if (group.id == groupId) return true;
  }
  return false;
}

// ---- side actions ----------------------------------------------------------------

QCoro::Task<void> ProductRegisterPageProvider::addPhoto() {
  if (!deps_.pickPhoto) co_return;
  QPointer<ProductRegisterPageProvider> self(this);
  try {
    QCoro::Task<std::optional<ImageData>> picking = deps_.pickPhoto();
    const std::optional<ImageData> picked = co_await std::move(picking);
    if (!self || !picked) co_return;  // a cancelled crop changes nothing
    setImageData(picked);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> ProductRegisterPageProvider::removePhoto() {
  // A picked photo not sent yet and photos stored on the server are separate things, and one
  // confirmation removes both. Both flags are taken before the dialog opens; with neither kind
  // there is nothing to ask.
  const bool picked = imageData_ && !imageData_->bytes.isEmpty();
  const bool onServer = product_ && !product_->photos.isEmpty();
  if ((!picked && !onServer) || !deps_.feedback) co_return;
  QPointer<ProductRegisterPageProvider> self(this);
  try {
    QCoro::Task<AlertAnswer> asking = deps_.feedback->confirm(
        Translations::tr(QStringLiteral("confirmar_exclusao_foto_produto")),
        Translations::tr(QStringLiteral("excluir")), Translations::tr(QStringLiteral("cancelar")),
        Translations::tr(QStringLiteral("excluir_foto")), /*destructive=*/true);
    const AlertAnswer answer = co_await std::move(asking);
    if (!self || answer != AlertAnswer::Confirmed) co_return;
    if (picked) imageData_.reset();
    // The product is looked at again because it may have changed while the dialog was open. A
    // photo that was only picked ends here, without a request.
    if (!onServer || !product_ || product_->photos.isEmpty()) {
      notifyListeners();
      co_return;
    }
    // The photos leave the screen before the server answers; this copy is what a refused reply
    // puts back.
    const QList<ProductPhoto> setAside = product_->photos;
    const qint64 id = product_->id;
    product_->photos.clear();
    notifyListeners();
    if (!deps_.api) throw std::runtime_error("sem cliente REST");
    QCoro::Task<ApiReply<Json>> sent = ProductService::deletePhoto(*deps_.api, id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply) co_return;
    // Put back only if the form still holds the same product, as product_ can be replaced while
    // the request runs.
    if (product_ && product_->id == id) product_->photos = setAside;
    notifyListeners();
    if (!reply.handled()) {
      // A server answer without its own message gets ours; a transport
      // failure keeps the client's text for it.
      const bool withoutMessage = reply.error().httpStatus != 0 && !reply.error().serverMessage;
      const QString message = withoutMessage || reply.message().isEmpty()
                                  ? Translations::tr(QStringLiteral("erro_excluir_foto"))
                                  : reply.message();
      toast(message, ToastOverlayTypeEnum::warn);
    }
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> ProductRegisterPageProvider::selectCategory() {
  if (!deps_.pickCategory) co_return;
  QPointer<ProductRegisterPageProvider> self(this);
  try {
    QCoro::Task<std::optional<Category>> picking = deps_.pickCategory();
    std::optional<Category> picked = co_await std::move(picking);
    if (!self || !picked) co_return;
    setSelectedCategory(std::move(picked));
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// The answer goes to the picker: true lets it close, false keeps it open after a product that is
// already in the combo.
bool ProductRegisterPageProvider::pickComboProduct(const Product& product) {
  for (const ComboItem& item : comboItems_) {
    if (item.productId == product.id) {
      toast(Translations::tr(QStringLiteral("produto_ja_adicionado_ao_combo")),
            ToastOverlayTypeEnum::error);
      return false;
    }
  }
  ComboItem item;
  item.productId = product.id;
  item.quantity = 1;
  // The item gets its own shared copy, so the caller's reference need not outlive this call.
  item.product = std::make_shared<const Product>(product);
  addComboItem(std::move(item));
  return true;
}

void ProductRegisterPageProvider::openProductSelection() {
  if (!deps_.openProductPicker) return;
  QPointer<ProductRegisterPageProvider> self(this);
  try {
    deps_.openProductPicker([self](const Product& product) {
      // A picker outliving the form closes.
      return !self || self->pickComboProduct(product);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// newStock is the resulting stock and replaces the old figure; it is not added to it. The text
// field is changed along with the product, because buildBody reads the field and would otherwise
// send the stock from before the movement.
bool ProductRegisterPageProvider::applyMovement(const StockMovimentation& movement) {
  if (product_) product_->stock = movement.newStock;
  stock_.setText(stockFieldText(movement.newStock));
  notifyListeners();
  return true;
}

void ProductRegisterPageProvider::newMovimentation() {
  if (!deps_.addStock || !product_) return;
  QPointer<ProductRegisterPageProvider> self(this);
  try {
    // The callback can run after the form is gone; it then answers true, as the product picker's
    // does, and touches nothing.
    deps_.addStock(*product_, [self](const StockMovimentation& movement) {
      return !self || self->applyMovement(movement);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void ProductRegisterPageProvider::openConfigs() {
  if (deps_.feedback) fireAndForget(deps_.feedback->openRoute(QStringLiteral("/settings")));
}

// ---- checks and body -------------------------------------------------------------

bool ProductRegisterPageProvider::validate() {
  const QString invalidValue = Translations::tr(QStringLiteral("informe_um_valor_valido"));
  // Every check runs, so that one press shows every field to correct; the
  // first refused field that can hold the focus takes it.
  bool refused = false;
  FocusNode* firstFocus = nullptr;
  // A passing check clears the field's old error, so a corrected field loses its message on the
  // next press. A null focus marks a field that cannot take it: the error is still set, and the
  // focus goes to the next refused field that has one.
  const auto check = [&](bool passes, QString& error, const QString& text, FocusNode* focus) {
    if (passes) {
      error.clear();
      return;
    }
    error = text;
    refused = true;
    if (firstFocus == nullptr) firstFocus = focus;
  };

  check(Validations::visibleLength(name_.text().trimmed()) >= 2, nameError_,
        Translations::tr(QStringLiteral("informe_um_nome_valido")), &nameFocus_);

  // Kept apart from `refused` because an empty combo has no field error: it blocks saving and
  // shows a toast, but does not switch the tab.
  bool comboEmpty = false;
  if (productType_ == ProductTypeEnum::combo && comboItems_.isEmpty()) {
    toast(Translations::tr(QStringLiteral("adicione_pelo_menos_um_item_ao_combo")),
          ToastOverlayTypeEnum::error);
    comboEmpty = true;
  }

  const bool halfAndHalf = productType_ == ProductTypeEnum::halfAndHalf;
  // For other types these three checks pass at once, which also clears errors left from when the
  // product was half and half.
  check(!halfAndHalf || valuation_.has_value(), halfAndHalfValuationError_, invalidValue, nullptr);
  check(!halfAndHalf || validVariationBound(variationLimit_.text()), variationAmountError_,
        invalidValue, &variationLimitFocus_);
  check(!halfAndHalf || validVariationBound(variationMin_.text()), variationAmountMinError_,
        invalidValue, &variationMinFocus_);

  const QString typed = value_.text().trimmed();
  // A text without a digit would go out as a price of 0.
  const bool hasDigit =
      std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
  // "0,00" passes, as it has digits; an empty text or a lone currency sign does not. The field is
  // not looked at when the product has no price of its own.
  check(!canSetValue() || (!typed.isEmpty() && hasDigit), valueError_, invalidValue, &valueFocus_);

  // Asked for only with stock control on, and not for a combo, whose stock buildBody sends as 0.
  check(productType_ == ProductTypeEnum::combo || !stockControlOn() ||
            !stock_.text().trimmed().isEmpty(),
        stockError_, Translations::tr(QStringLiteral("informe_estoque")), nullptr);

  // The fields checked all stand on the product tab.
  if (refused) selectedTab_ = QStringLiteral("product");
  notifyListeners();
  // The focus is asked for after notifying, so the listeners hear of the switch to the product tab
  // first.
  if (firstFocus != nullptr) firstFocus->requestFocus();
  return !refused && !comboEmpty;
}

// Reads the fields as they stand and refuses nothing, so validate has to come first. Some keys are
// left out when they do not apply (combo items, the variation bounds, the stock keys, the option
// groups), while others are then sent as null or 0.
JsonObject ProductRegisterPageProvider::buildBody() const {
  const bool halfAndHalf = productType_ == ProductTypeEnum::halfAndHalf;
  const bool combo = productType_ == ProductTypeEnum::combo;
  JsonObject body;
  body["name"] = jsonText(name_.text().trimmed());
  if (halfAndHalf) {
    body["half_and_half_product_valuation"] =
        valuation_ ? jsonText(toWire(*valuation_)) : Json(nullptr);
    body["product_variation_amount_limit"] = integerOr0(variationLimit_.text());
    body["product_variation_amount_min"] = integerOr0(variationMin_.text());
  } else {
    body["half_and_half_product_valuation"] = nullptr;
  }
  // The type is sent in three keys, two flags and `type`; all come from productType_, so they
  // cannot contradict each other.
  body["half_and_half_product"] = halfAndHalf ? 1 : 0;
  body["is_combo"] = combo ? 1 : 0;
  body["type"] = jsonText(toWire(productType_));
  if (combo) {
    JsonArray items;
    items.reserve(std::size_t(comboItems_.size()));
    for (const ComboItem& item : comboItems_) items.push_back(item.toCreateMap());
    body["combo_items"] = std::move(items);
  }
  if (canSetValue()) {
    body["value"] = jsonText(CurrencyInputMask::unformat(value_.text().trimmed()));
  } else {
    body["value"] = 0;
  }
  // With stock control off neither stock key is sent, so the request says nothing about stock.
  // With it on, a combo sends 0 for both.
  if (stockControlOn()) {
    if (combo) {
      body["stock"] = 0;
    } else {
      // The server reads a decimal point only.
      body["stock"] = jsonText(stock_.text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
    }
    body["considers_stock"] = (!combo && considersStock_) ? 1 : 0;
  }
  body["description"] = jsonText(description_.text().trimmed());
  body["cost"] = jsonText(CurrencyInputMask::unformat(cost_.text()));
  const QString delivery = deliveryValue_.text().trimmed();
  body["delivery_value"] =
      delivery.isEmpty() ? Json(nullptr) : jsonText(CurrencyInputMask::unformat(delivery));
  body["barcode"] = jsonText(barcode_.text().trimmed());
  body["category_id"] = selectedCategory_ ? Json(selectedCategory_->id) : Json(nullptr);
  body["active_on_menu"] = activeOnMenu_ ? 1 : 0;
  body["considers_undelivered"] = considersUndelivered_ ? 1 : 0;
  body["stock_by_main_product"] = (!combo && stockByMainProduct_) ? 1 : 0;
  body["print_locale"] = printLocaleEnum_ && *printLocaleEnum_ != PrintLocaleEnum::all
                             ? jsonText(toWire(*printLocaleEnum_))
                             : Json(nullptr);
  body["show_on_menu"] = showOnMenu_ ? 1 : 0;
  body["show_on_menu_table"] = showOnMenuTable_ ? 1 : 0;
  body["use_category_additionals"] = useCategoryAdditionals_ ? 1 : 0;
  body["send_to_kitchen"] = sendToKitchen_ ? 1 : 0;
  // An empty list leaves the key out, so this body cannot say that the last group was removed. For
  // an existing product runSave sends that separately through syncOptionGroups.
  if (!optionGroups_.isEmpty()) body["option_groups"] = ProductFormSave::groupLinks(optionGroups_);
  return body;
}

ApiMultipart ProductRegisterPageProvider::buildMultipart(const JsonObject& body,
                                                         const std::optional<ImageData>& photo) {
  return ProductFormSave::multipart(body, photo);
}

// ---- save ------------------------------------------------------------------------

QCoro::Task<void> ProductRegisterPageProvider::save() {
  // A second press while a save is running ends here. The flag is raised before the first
  // co_await, so no other save can start in between.
  if (isLoading()) co_return;
  QPointer<ProductRegisterPageProvider> self(this);
  setIsLoading(true);
  try {
    QCoro::Task<void> running = runSave();
    co_await std::move(running);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Reached after success, refusal and exception alike. runSave may already have lowered the flag,
  // and its onSave call may have destroyed the form, hence the check.
  if (self && !isDisposed()) setIsLoading(false);
}

// Answers whether saving may go on: true without a photo, with a JPEG or after a conversion; false
// when the conversion failed, which is told here, or when the form is gone.
QCoro::Task<bool> ProductRegisterPageProvider::ensureJpegPhoto() {
  if (!imageData_ || imageData_->bytes.isEmpty() || ImageDecoding::isJpeg(imageData_->bytes)) {
    co_return true;
  }
  QPointer<ProductRegisterPageProvider> self(this);
  // Kept for the conversion and for recognising afterwards whether another photo was picked while
  // it ran.
  const QByteArray original = imageData_->bytes;
  QCoro::Task<std::optional<QByteArray>> converting = ProductFormSave::toJpeg(original);
  const std::optional<QByteArray> jpeg = co_await std::move(converting);
  if (!self) co_return false;
  if (!jpeg) {
    toast(Translations::tr(QStringLiteral("falha_ao_carregar_imagem")),
          ToastOverlayTypeEnum::error);
    co_return false;
  }
  // Only when the photo was not changed meanwhile.
  if (imageData_ && imageData_->bytes == original) imageData_->bytes = *jpeg;
  co_return true;
}

QCoro::Task<void> ProductRegisterPageProvider::runSave() {
  QPointer<ProductRegisterPageProvider> self(this);
  if (!validate()) co_return;
  if (!deps_.api) throw std::runtime_error("sem cliente REST");
  QCoro::Task<bool> photoReady = ensureJpegPhoto();
  if (!co_await std::move(photoReady) || !self) co_return;

  // Fixed before the request, so the later steps judge the reply by what was sent, a create or an
  // update. A create passes 0 as the id.
  const bool hadId = hasId();
  ApiMultipart form = buildMultipart(buildBody(), imageData_);
  QCoro::Task<ApiReply<Json>> sent = saving_.send(std::move(form), hadId ? product_->id : 0);
  const ApiReply<Json> reply = co_await std::move(sent);
  if (!self || isDisposed()) co_return;

  if (!reply) {
    // Only a create is in doubt: an update sent again would not make a second product. This path
    // leaves without calling onSave, so the form is not reported as saved.
    if (!hadId && outcomeUnknown(reply.error())) {
      // The product may be stored already: never sent again by itself. The
      // list shows what the server holds and the staff are told.
      mayAlreadyExist_ = true;
      notifyListeners();
      if (!reply.handled()) {
        toast(Translations::tr(QStringLiteral("produto_pode_ter_sido_criado")),
              ToastOverlayTypeEnum::warn);
      }
      if (deps_.reloadList) deps_.reloadList();
      co_return;
    }
    if (!isDisposed()) saving_.showRefusal(reply.error(), reply.message());
    co_return;
  }
  mayAlreadyExist_ = false;

  const JsonObject& data = reply.value().as_object();
  Product saved = Product::fromMap(reply.value());
  // A reply without this key says nothing about it, so the form's own value is kept instead of
  // what fromMap filled in.
  if (!data.contains("use_category_additionals")) {
    saved.useCategoryAdditionals = useCategoryAdditionals_;
  }
  // The category comes from the form, so the caller gets the one chosen there whatever the reply
  // says of it.
  saved.category = selectedCategory_;

  // The body of this update had no option_groups key, so removing the last group needs its own
  // request. In the other case the groups went out with the body, or a create had none, and only
  // the flag is lowered.
  if (saved.id >= 1 && hadId && optionGroups_.isEmpty()) {
    QCoro::Task<void> syncing = syncOptionGroups(saved.id);
    co_await std::move(syncing);
    if (!self || isDisposed()) co_return;
    saved.optionGroups.clear();
  } else {
    optionGroupsChanged_ = false;
  }

  toast(Translations::tr(QStringLiteral("cadastro_realizado_com_sucesso")),
        ToastOverlayTypeEnum::ok);
  if (productType_ == ProductTypeEnum::halfAndHalf && !hadId) {
    // Stays open for its flavours; from now on an existing product.
    product_ = std::move(saved);
    notifyListeners();
    co_return;
  }
  // onSave may destroy the form. The callback is therefore copied and the loading flag lowered
  // first, and no member is touched after the call.
  const OnSave onSave = onSave_;
  setIsLoading(false);
  if (onSave) onSave(saved);
}

QCoro::Task<void> ProductRegisterPageProvider::syncOptionGroups(qint64 productId) {
  // An unchanged list is not sent again for a product the form already knows by its id.
  if (productId < 1 || (!optionGroupsChanged_ && hasId())) co_return;
  QPointer<ProductRegisterPageProvider> self(this);
  try {
    QCoro::Task<void> linking = saving_.linkGroups(optionGroups_, productId);
    co_await std::move(linking);
    // Lowered only after the linking went through. A failure shows its message and leaves the flag
    // up, so the next save with an empty list tries again.
    if (self) optionGroupsChanged_ = false;
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// A new product simply closes the form. One with an id is handed back through onSave instead,
// because it may have changed without a full save: a stock movement, a deleted photo, or a half
// and half product created while the form stayed open. Text typed but not saved is not part of it.
void ProductRegisterPageProvider::cancelAlert() {
  try {
    if (!hasId()) {
      if (deps_.close) deps_.close();
      return;
    }
    const OnSave onSave = onSave_;
    // A copy, since onSave may destroy the form and product_ with it.
    const Product handed = *product_;
    if (onSave) onSave(handed);
  } catch (...) {
    // Closing never fails for the user.
  }
}

}  // namespace zunaro
