#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/configuration.h"
#include "models/product.h"
#include "models/product_flavor.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// What the flavour form's holder works with. The product picker is the
// screen's: unset, picking does nothing.
struct FlavorFormDeps {
  Api* api{};
  Feedback* feedback{};
  // The signed-in company's configuration; none without a UI context (no
  // stock rule then).
  std::function<std::optional<Configuration>()> configuration{};
  // The alert of a refused reply with its error list; the feedback's
  // alertErrors when unset.
  std::function<void(const Json& reply)> replyErrors{};
  // Opens the product picker in just-select mode; each tapped product goes
  // to `onPick`, whose answer says whether the picker closes now.
  std::function<void(std::function<bool(const Product&)> onPick)> openProductPicker{};
};

// One flavour of a half-and-half product being created or edited: made by
// hand (name, description, value, cost, stock) or linked to another product
// of the catalogue. Switching between the two modes loses nothing typed;
// the mode in force when saving decides what is sent.
class ProductVariationRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(ProductVariationRegisterWidgetProvider)

 public:
  using OnSave = std::function<void(const std::optional<ProductFlavor>&)>;

  // With a flavour the fields are filled from it at once.
  ProductVariationRegisterWidgetProvider(FlavorFormDeps deps, std::optional<ProductFlavor> flavor,
                                         OnSave onSave, Product product, QObject* parent = nullptr);
  ~ProductVariationRegisterWidgetProvider() override;

  const Product& product() const { return product_; }
  const std::optional<ProductFlavor>& flavor() const { return flavor_; }

  FormTextField<>& name() { return name_; }
  TextEditingController& description() { return description_; }
  FormTextField<>& value() { return value_; }
  TextEditingController& cost() { return cost_; }
  FormTextField<>& stock() { return stock_; }

  bool considersStock() const { return considersStock_; }
  void setConsidersStock(bool value) { setAndNotify(considersStock_, value); }
  bool showOnMenu() const { return showOnMenu_; }
  void setShowOnMenu(bool value) { setAndNotify(showOnMenu_, value); }
  bool linkedMode() const { return linkedMode_; }
  void setLinkedMode(bool value) { setAndNotify(linkedMode_, value); }
  const std::optional<Product>& linkedProduct() const { return linkedProduct_; }

  // The company controls stock.
  bool useStock() const;
  // The stock field is shown: stock control on and the parent not keeping
  // stock by its main product.
  bool showsStockField() const;

  // Opens the picker; a product that may be linked is taken and closes it.
  void pickLinkedProduct();
  // Whether the candidate may be linked; when not, the reason is toasted.
  // The parent itself, then a combo, then another company's product.
  bool validateLinkedProduct(const Product& candidate);

  // Checks, builds the body and creates or updates; a second press while
  // one runs is ignored.
  [[nodiscard]] QCoro::Task<void> save();
  // The body the next save would send; none when a check fails (its error
  // shown, its field focused).
  std::optional<JsonObject> buildBody();

 private:
  void init();
  void toast(const QString& text);
  [[nodiscard]] QCoro::Task<void> send(JsonObject body);
  // Stops a check: the error under its field and the focus on it.
  void fail(FormTextField<>& field, const char* key);

  FlavorFormDeps deps_;
  std::optional<ProductFlavor> flavor_;
  OnSave onSave_;
  Product product_;

  FormTextField<> name_;
  TextEditingController description_;
  FormTextField<> value_;
  TextEditingController cost_;
  FormTextField<> stock_;
  bool considersStock_{true};
  bool showOnMenu_{true};
  bool linkedMode_{false};
  std::optional<Product> linkedProduct_;
};

}  // namespace zunaro
