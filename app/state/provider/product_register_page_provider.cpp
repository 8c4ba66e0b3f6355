#include "provider/product_register_page_provider.h"

#include <QPointer>

#include <exception>
#include <string>

#include "feedback/feedback.h"
#include "service/api/product_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/number_text.h"

namespace zunaro {

namespace {

// The stock field's text, with a point and at least one decimal ("5.0",
// "2.5"); saving reads either separator.
QString stockFieldText(double value) {
  return NumberText::plain(value, NumberText::Separator::point);
}

}  // namespace

ProductRegisterPageProvider::ProductRegisterPageProvider(ProductFormDeps deps, OnSave onSave,
                                                         std::optional<Product> product,
                                                         QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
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
  if (!deps_.feedback || isDisposed()) return;
  ToastOptions options;
  options.type = type;
  deps_.feedback->toast(text, std::move(options));
}

// ---- filling ---------------------------------------------------------------------

void ProductRegisterPageProvider::initFields(const Product& product) {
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
    if (product.deliveryValue) {
      deliveryValue_.setText(CurrencyInputMask::formatDouble(*product.deliveryValue));
    }
    description_.setText(product.description.value_or(QString()));
    setShowOnMenu(product.showOnMenu);
    showOnMenuTable_ = product.showOnMenuTable;
    useCategoryAdditionals_ = product.useCategoryAdditionals;
    activeOnMenu_ = product.activeOnMenu;
    printLocaleEnum_ = product.printLocale.value_or(PrintLocaleEnum::all);
    stockByMainProduct_ = product.stockByMainProduct;
    variationLimit_.setText(QString::number(product.productVariationAmountLimit));
    variationMin_.setText(QString::number(product.productVariationAmountMin));
    valuation_ = product.halfAndHalfProductValuation;
    productType_ = product.productType();
    comboItems_ = productType_ == ProductTypeEnum::combo ? product.comboItems : QList<ComboItem>{};
    optionGroups_ = product.optionGroups;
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
  if (value && !selectedCategory_) {
    toast(Translations::tr(QStringLiteral("selecionar_categoria_cardapio_online")),
          ToastOverlayTypeEnum::error);
    return;
  }
  showOnMenu_ = value;
  notifyListeners();
}

bool ProductRegisterPageProvider::canSetValue() const {
  if (productType_ != ProductTypeEnum::halfAndHalf) return true;
  return valuation_ == HalfAndHalfValuation::productPrice ||
         valuation_ == HalfAndHalfValuation::sumWithProduct;
}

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
    if (at.productId == item.productId && at.id == item.id) {
      comboItems_.removeAt(i);
      break;
    }
  }
  notifyListeners();
}

void ProductRegisterPageProvider::updateComboItemQuantity(const ComboItem& item, double quantity) {
  for (ComboItem& at : comboItems_) {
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
    if (!onServer || !product_ || product_->photos.isEmpty()) {
      notifyListeners();
      co_return;
    }
    const QList<ProductPhoto> setAside = product_->photos;
    const qint64 id = product_->id;
    product_->photos.clear();
    notifyListeners();
    if (!deps_.api) throw std::runtime_error("sem cliente REST");
    QCoro::Task<ApiReply<Json>> sent = ProductService::deletePhoto(*deps_.api, id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply) co_return;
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

}  // namespace zunaro
