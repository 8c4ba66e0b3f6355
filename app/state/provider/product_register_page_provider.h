#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "models/category.h"
#include "models/combo_item.h"
#include "models/configuration.h"
#include "models/product.h"
#include "models/product_option_group.h"
#include "models/stock_movimentation.h"
#include "provider/notifier_default.h"
#include "provider/product_form_save.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/enum/half_and_half_valuation.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/enum/product_type_enum.h"
#include "utils/images/image_data.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// What the product form's holder works with. The pickers and sheets are the
// screen's: unset, the action does nothing.
struct ProductFormDeps {
  Api* api{};
  Feedback* feedback{};
  // The signed-in company's configuration; none without a UI context (the
  // stock rule then does not apply and no stock is sent).
  std::function<std::optional<Configuration>()> configuration{};
  // The alert of a refused reply with its error list; the feedback's
  // alertErrors when unset.
  std::function<void(const Json& reply)> replyErrors{};
  // Picks a file and crops it: the cropped picture, none when cancelled.
  std::function<QCoro::Task<std::optional<ImageData>>()> pickPhoto{};
  // The category picker in single-selection mode: the picked category,
  // none when it was closed without one. The screen closes the picker.
  std::function<QCoro::Task<std::optional<Category>>()> pickCategory{};
  // Opens the product picker in just-select mode; each tapped product goes
  // to `onPick`, whose answer says whether the picker closes now.
  std::function<void(std::function<bool(const Product&)> onPick)> openProductPicker{};
  // Opens the stock movement sheet for the product; each saved movement
  // goes to `onSaved`, whose answer says whether the sheet closes now.
  std::function<void(const Product& product,
                     std::function<bool(const StockMovimentation&)> onSaved)>
      addStock{};
  // Closes the form's dialog without a product (cancel of a new one).
  std::function<void()> close{};
  // Asks the product list to load again (a create whose reply was lost).
  std::function<void()> reloadList{};
};

// The product form's state: every field, the product type, the combo items,
// the linked option groups and a newly picked photo; the five checks, the
// multipart body, the create or update, the option-group follow-up and the
// side actions (photo, category, combo product, stock movement, settings).
// The server's side of the save is ProductFormSave's.
// The screen binds its fields to the controllers and focus nodes here.
class ProductRegisterPageProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(ProductRegisterPageProvider)

 public:
  using OnSave = std::function<void(const Product&)>;

  // With a product (an existing one, or a copy with id 0) the fields are
  // filled from it at once.
  ProductRegisterPageProvider(ProductFormDeps deps, OnSave onSave, std::optional<Product> product,
                              QObject* parent = nullptr);
  ~ProductRegisterPageProvider() override;

  // ---- the edited product ----
  const std::optional<Product>& product() const { return product_; }
  // An id of 1 or more: saving updates it.
  bool hasId() const { return product_ && product_->id >= 1; }

  // ---- form state ----
  const std::optional<Category>& selectedCategory() const { return selectedCategory_; }
  void setSelectedCategory(std::optional<Category> category);
  ProductTypeEnum productType() const { return productType_; }
  // Stores the type and resets what the new type does not use.
  void setProductType(ProductTypeEnum type);
  const std::optional<HalfAndHalfValuation>& valuation() const { return valuation_; }
  void setValuation(std::optional<HalfAndHalfValuation> valuation) {
    setAndNotify(valuation_, valuation);
  }
  const QString& selectedTab() const { return selectedTab_; }
  void selectTab(const QString& tab);

  bool considersStock() const { return considersStock_; }
  void setConsidersStock(bool value) { setAndNotify(considersStock_, value); }
  bool considersUndelivered() const { return considersUndelivered_; }
  void setConsidersUndelivered(bool value) { setAndNotify(considersUndelivered_, value); }
  bool sendToKitchen() const { return sendToKitchen_; }
  void setSendToKitchen(bool value) { setAndNotify(sendToKitchen_, value); }
  bool showOnMenu() const { return showOnMenu_; }
  // Refused, with a toast, while no category is selected.
  void setShowOnMenu(bool value);
  bool showOnMenuTable() const { return showOnMenuTable_; }
  void setShowOnMenuTable(bool value) { setAndNotify(showOnMenuTable_, value); }
  bool useCategoryAdditionals() const { return useCategoryAdditionals_; }
  void setUseCategoryAdditionals(bool value) { setAndNotify(useCategoryAdditionals_, value); }
  bool activeOnMenu() const { return activeOnMenu_; }
  void setActiveOnMenu(bool value) { setAndNotify(activeOnMenu_, value); }
  bool stockByMainProduct() const { return stockByMainProduct_; }
  void setStockByMainProduct(bool value) { setAndNotify(stockByMainProduct_, value); }
  const std::optional<PrintLocaleEnum>& printLocaleEnum() const { return printLocaleEnum_; }
  void setPrintLocaleEnum(std::optional<PrintLocaleEnum> sector) {
    setAndNotify(printLocaleEnum_, sector);
  }
  const std::optional<ImageData>& imageData() const { return imageData_; }
  void setImageData(std::optional<ImageData> image) { setAndNotify(imageData_, std::move(image)); }

  // Priced by its own value: every type but half-and-half, and
  // half-and-half valued by the product's price or summed with it.
  bool canSetValue() const;

  // ---- text fields ----
  TextEditingController& name() { return name_; }
  TextEditingController& description() { return description_; }
  TextEditingController& value() { return value_; }
  TextEditingController& cost() { return cost_; }
  TextEditingController& deliveryValue() { return deliveryValue_; }
  TextEditingController& barcode() { return barcode_; }
  TextEditingController& stock() { return stock_; }
  TextEditingController& variationLimit() { return variationLimit_; }
  TextEditingController& variationMin() { return variationMin_; }
  FocusNode& nameFocus() { return nameFocus_; }
  FocusNode& valueFocus() { return valueFocus_; }
  FocusNode& variationLimitFocus() { return variationLimitFocus_; }
  FocusNode& variationMinFocus() { return variationMinFocus_; }

  // ---- error texts (empty: none) ----
  const QString& nameError() const { return nameError_; }
  const QString& valueError() const { return valueError_; }
  const QString& stockError() const { return stockError_; }
  const QString& variationAmountError() const { return variationAmountError_; }
  const QString& variationAmountMinError() const { return variationAmountMinError_; }
  const QString& halfAndHalfValuationError() const { return halfAndHalfValuationError_; }

  // ---- combo items ----
  const QList<ComboItem>& comboItems() const { return comboItems_; }
  void addComboItem(ComboItem item);
  void removeComboItem(const ComboItem& item);
  void updateComboItemQuantity(const ComboItem& item, double quantity);

  // ---- linked option groups ----
  const QList<ProductOptionGroup>& optionGroups() const { return optionGroups_; }
  bool optionGroupsChanged() const { return optionGroupsChanged_; }
  void addOptionGroups(const QList<ProductOptionGroup>& groups);
  void removeOptionGroup(int index);
  void reorderOptionGroups(int oldIndex, int newIndex);
  bool isOptionGroupLinked(qint64 groupId) const;

  // ---- side actions ----
  [[nodiscard]] QCoro::Task<void> addPhoto();
  [[nodiscard]] QCoro::Task<void> removePhoto();
  [[nodiscard]] QCoro::Task<void> selectCategory();
  void openProductSelection();
  void newMovimentation();
  void openConfigs();

  // ---- the dialog's buttons ----
  // Checks, builds the form and creates or updates; a second press while
  // one runs is ignored.
  [[nodiscard]] QCoro::Task<void> save();
  void cancelAlert();

  // A create whose reply was lost: the product may exist already. Cleared
  // by the next save that gets an answer.
  bool mayAlreadyExist() const { return mayAlreadyExist_; }

  // ---- steps, public for their tests and benchmark ----
  // Runs every check: each refused field shows its error at once, the first
  // refused one that takes the focus gets it, and the product tab (where
  // they all stand) is selected; false when any was refused.
  bool validate();
  // The body map in the server's key order.
  JsonObject buildBody() const;
  // The map as the multipart form, with the photo's file part last when
  // there is one.
  static ApiMultipart buildMultipart(const JsonObject& body, const std::optional<ImageData>& photo);
  // Whether the stock is sent and checked: a UI context whose company
  // controls stock.
  bool stockControlOn() const;

  void dispose() override;

 private:
  void initFields(const Product& product);
  void toast(const QString& text, std::optional<ToastOverlayTypeEnum> type);
  [[nodiscard]] QCoro::Task<void> syncOptionGroups(qint64 productId);
  [[nodiscard]] QCoro::Task<bool> ensureJpegPhoto();
  // The save after the busy flag is set.
  [[nodiscard]] QCoro::Task<void> runSave();
  bool pickComboProduct(const Product& product);
  bool applyMovement(const StockMovimentation& movement);

  ProductFormDeps deps_;
  ProductFormSave saving_;
  OnSave onSave_;
  std::optional<Product> product_;

  std::optional<Category> selectedCategory_;
  ProductTypeEnum productType_{ProductTypeEnum::normal};
  std::optional<HalfAndHalfValuation> valuation_;
  QString selectedTab_{QStringLiteral("product")};
  QList<ComboItem> comboItems_;
  QList<ProductOptionGroup> optionGroups_;
  bool optionGroupsChanged_{false};
  bool considersStock_{true};
  bool considersUndelivered_{true};
  bool sendToKitchen_{true};
  bool showOnMenu_{false};
  bool showOnMenuTable_{false};
  bool useCategoryAdditionals_{true};
  bool activeOnMenu_{true};
  bool stockByMainProduct_{false};
  std::optional<PrintLocaleEnum> printLocaleEnum_;
  std::optional<ImageData> imageData_;

  TextEditingController name_;
  TextEditingController description_;
  TextEditingController value_;
  TextEditingController cost_;
  TextEditingController deliveryValue_;
  TextEditingController barcode_;
  TextEditingController stock_;
  TextEditingController variationLimit_;
  TextEditingController variationMin_;
  FocusNode nameFocus_;
  FocusNode valueFocus_;
  FocusNode variationLimitFocus_;
  FocusNode variationMinFocus_;

  QString nameError_;
  QString valueError_;
  QString stockError_;
  QString variationAmountError_;
  QString variationAmountMinError_;
  QString halfAndHalfValuationError_;

  bool mayAlreadyExist_{false};
};

}  // namespace zunaro
