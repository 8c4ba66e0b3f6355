/*
 * Fills, checks and sends the form of one product flavour, either typed by hand or linked to
 * another product. The constructor copies an existing flavour into the fields; save() then has
 * buildBody() turn the state into a JSON body and hands it to send(), which creates or updates
 * through the REST service. A failed check yields no body, so nothing is sent. The loading flag
 * spans the whole save and blocks a second one. After each wait or callback that may outlive the
 * holder, a QPointer and isDisposed() are checked before its state is touched.
 */
#include "provider/product_variation_register_widget_provider.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <string>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/product_flavor_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/validations.h"
#include "utils/number_text.h"

namespace zunaro {

namespace {

// The stock field's text, with a point and at least one decimal ("12.0",
// "2.5"); saving reads either separator.
QString flavorStockText(double value) {
  return NumberText::plain(value, NumberText::Separator::point);
}

}  // namespace

// The base is initialised before the members, so deps.feedback is read before deps is moved from.
// init() runs in the body because it reads flavor_.
ProductVariationRegisterWidgetProvider::ProductVariationRegisterWidgetProvider(
    FlavorFormDeps deps, std::optional<ProductFlavor> flavor, OnSave onSave, Product product,
    QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      flavor_(std::move(flavor)),
      onSave_(std::move(onSave)),
      product_(std::move(product)) {
  init();
}

ProductVariationRegisterWidgetProvider::~ProductVariationRegisterWidgetProvider() = default;

void ProductVariationRegisterWidgetProvider::toast(const QString& message) {
  if (!deps_.feedback || isDisposed()) return;
  deps_.feedback->toast(message, ToastOverlayTypeEnum::error);
}

void ProductVariationRegisterWidgetProvider::init() {
  if (!flavor_) return;
  try {
    const ProductFlavor& flavor = *flavor_;
    name_.controller.setText(flavor.name);
    description_.setText(flavor.description.value_or(QString()));
    value_.controller.setText(CurrencyInputMask::formatDouble(flavor.value));
    cost_.setText(CurrencyInputMask::formatDouble(flavor.cost));
    // A missing stock leaves the field empty, which differs from a stored zero, shown as "0.0".
    stock_.controller.setText(flavor.stock ? flavorStockText(*flavor.stock) : QString());
    considersStock_ = flavor.considersStock;
    showOnMenu_ = flavor.activeOnMenu;
    if (flavor.isLinked()) {
      // The mode is set even when the flavour carries no linked product; buildBody() then refuses
      // until one is picked.
      linkedMode_ = true;
      if (flavor.linkedProduct) linkedProduct_ = *flavor.linkedProduct;
    }
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()));
  }
}

bool ProductVariationRegisterWidgetProvider::useStock() const {
  if (!deps_.configuration) return false;
  const std::optional<Configuration> config = deps_.configuration();
  return config && config->useStock;
}

bool ProductVariationRegisterWidgetProvider::showsStockField() const {
  return useStock() && !product_.stockByMainProduct;
}

// The first rule that refuses wins, so one toast is shown at most. Companies are compared when
// both ids are above 0: 3 against 5 is refused, 3 against 0 passes.
bool ProductVariationRegisterWidgetProvider::validateLinkedProduct(const Product& candidate) {
  const char* refusal = nullptr;
  if (candidate.id == product_.id) {
    refusal = "flavor_linked_product_is_parent";
  } else if (candidate.isCombo) {
    refusal = "flavor_linked_product_is_combo";
  } else if (product_.companyId > 0 && candidate.companyId > 0 &&
             product_.companyId != candidate.companyId) {
    refusal = "flavor_linked_product_company_mismatch";
  }
  if (!refusal) return true;
  toast(Translations::tr(refusal));
  return false;
}

void ProductVariationRegisterWidgetProvider::pickLinkedProduct() {
  if (!deps_.openProductPicker) return;
  QPointer<ProductVariationRegisterWidgetProvider> self(this);
  try {
    // The callback holds a QPointer, not a bare this, because the picker may call it after the
    // form is gone. A refused product answers false and leaves the earlier link unchanged.
    deps_.openProductPicker([self](const Product& picked) {
      if (!self || self->isDisposed()) return true;  // a picker outliving the form closes
      if (!self->validateLinkedProduct(picked)) return false;
      self->linkedProduct_ = picked;
      self->notifyListeners();
      return true;
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()));
  }
}

void ProductVariationRegisterWidgetProvider::fail(FormTextField<>& field, const char* key) {
  field.error = Translations::tr(key);
  notifyListeners();
  field.focus.requestFocus();
}

// Checks run in field order and stop at the first failure. The linked body carries just the two
// product ids and the menu flag: name, price, cost and stock stay out.
std::optional<JsonObject> ProductVariationRegisterWidgetProvider::buildBody() {
  JsonObject body;
  const Json menu = showOnMenu_ ? 1 : 0;
  if (linkedMode_) {
    if (!linkedProduct_) {
      toast(Translations::tr("selecione_produto_para_vincular"));
      return std::nullopt;
    }
    // Checked again here because a link loaded by init() has not passed through the picker's
    // check.
    if (!validateLinkedProduct(*linkedProduct_)) return std::nullopt;
    body["linked_product_id"] = linkedProduct_->id;
    body["product_id"] = product_.id;
    body["show_on_menu"] = menu;
    return body;
  }

  const QString name = name_.controller.text().trimmed();
  if (Validations::visibleLength(name) < 2) {
    fail(name_, "informe_um_nome_valido");
    return std::nullopt;
  }
  name_.error.clear();
  body["name"] = jsonString(name);

  if (product_.halfAndHalfProductValuation == HalfAndHalfValuation::productPrice) {
    // Priced by the main product: the typed value is not used.
    body["value"] = flavor_ ? flavor_->value : 0.0;
  } else {
    const QString typed = value_.controller.text().trimmed();
    // A text without a digit would go out as a price of 0.
    const bool hasDigit =
        std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
    // "0,00" has digits and passes, so a zero price must be typed on purpose; an empty text stops
    // here.
    if (!hasDigit) {
      fail(value_, "informe_um_valor_valido");
      return std::nullopt;
    }
    value_.error.clear();
    body["value"] = jsonString(CurrencyInputMask::unformat(typed));
  }

  // The field is hidden in this case, so an edited flavour sends back its own stock values and a
  // new one sends 0 for both. When the company does not use stock either, neither key is sent.
  if (product_.stockByMainProduct) {
    body["stock"] = flavor_ ? flavor_->stock.value_or(0.0) : 0.0;
    body["considers_stock"] = flavor_ && flavor_->considersStock ? 1 : 0;
  } else if (useStock()) {
    const QString typed = stock_.controller.text().trimmed();
    if (typed.isEmpty()) {
      fail(stock_, "informe_estoque");
      return std::nullopt;
    }
    // A typed "2,5" goes out as the string "2.5"; the field itself keeps the comma.
    stock_.error.clear();
    // The server reads a decimal point only.
    body["stock"] = jsonString(QString(typed).replace(QLatin1Char(','), QLatin1Char('.')));
    body["considers_stock"] = considersStock_ ? 1 : 0;
  }

  body["description"] = jsonString(description_.text().trimmed());
  const QString cost = cost_.text().trimmed();
  // Unlike the price, an empty cost is accepted and sent as "0".
  body["cost"] =
      jsonString(cost.isEmpty() ? QStringLiteral("0") : CurrencyInputMask::unformat(cost));
  body["show_on_menu"] = menu;
  body["product_id"] = product_.id;
  // An explicit null, so a flavour switched from linked to hand-made does not carry its former
  // link.
  body["linked_product_id"] = nullptr;
  return body;
}

QCoro::Task<void> ProductVariationRegisterWidgetProvider::save() {
  if (isLoading() || isDisposed()) co_return;
  QPointer<ProductVariationRegisterWidgetProvider> self(this);
  setIsLoading(true);
  try {
    std::optional<JsonObject> body = buildBody();
    if (body) {
      QCoro::Task<void> sending = send(std::move(*body));
      co_await std::move(sending);
    }
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()));
  }
  // Covers failed checks, refused replies and exceptions. The callback run inside send() may have
  // destroyed this holder, hence the test of self first.
  if (self && !isDisposed()) setIsLoading(false);
}

// Exceptions thrown here, such as the one for a missing client, surface at the co_await in save()
// and become a toast.
QCoro::Task<void> ProductVariationRegisterWidgetProvider::send(JsonObject body) {
  if (!deps_.api) throw std::runtime_error("sem cliente REST");
  QPointer<ProductVariationRegisterWidgetProvider> self(this);
  // A flavour without a positive id, such as 0, is created rather than updated.
  const bool update = flavor_ && flavor_->id >= 1;
  QCoro::Task<ApiReply<Json>> sent =
      update ? ProductFlavorService::update(*deps_.api, Json(std::move(body)), flavor_->id)
             : ProductFlavorService::save(*deps_.api, Json(std::move(body)));
  const ApiReply<Json> reply = co_await std::move(sent);
  if (!self || isDisposed()) co_return;
  // Limited to creates: an update whose outcome is uncertain takes the ordinary error path below.
  if (!reply && !update && createMayBeStored(reply.error())) {
    // The new flavour may be stored: the form is done as after a success
    // without the record, and the list reads the flavours again.
    warnCreateMayBeStored(deps_.feedback, reply.error());
    setIsLoading(false);
    // Calls a local copy, since the callback may destroy this holder and onSave_ with it while
    // still running.
    const OnSave onSave = onSave_;
    if (onSave) onSave(std::nullopt);
    co_return;
  }
  if (!reply) {
    if (reply.handled()) co_return;
    // An object body goes to the error-list alert; other failures show the reply's plain message.
    if (reply.error().body.is_object()) {
      if (deps_.replyErrors) {
        deps_.replyErrors(reply.error().body);
      } else if (deps_.feedback) {
        fireAndForget(deps_.feedback->alertErrors(reply.error().body));
      }
    } else if (deps_.feedback) {
      fireAndForget(deps_.feedback->alert(reply.message()));
    }
    co_return;
  }
  // Read before the success toast, so a record that throws while being parsed shows an error and
  // never reaches onSave.
  const ProductFlavor saved = ProductFlavor::fromMap(reply.value());
  if (deps_.feedback) deps_.feedback->toast(Translations::tr("sucesso"), ToastOverlayTypeEnum::ok);
  // The form is done; the list may close it from the callback.
  setIsLoading(false);
  const OnSave onSave = onSave_;
  if (onSave) onSave(saved);
}

}  // namespace zunaro
