/*
 * Checks the product form, turns it into a multipart request, sends it as a create or an update
 * and acts on the reply. Control runs from save(), which holds the loading flag, into runSave():
 * validate(), then ensureJpegPhoto(), then buildBody() and buildMultipart(), then the request. An
 * update whose option-group list is empty needs a second request through syncOptionGroups(),
 * because the body leaves an empty list out. hasId() decides between create and update, and a
 * created half-and-half product is kept in product_ so that the next save updates it. Each step
 * that waits looks at a QPointer afterwards, since the holder can be gone by then.
 */
#include "provider/product_register_page_provider.h"

#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <exception>

#include "feedback/feedback.h"
#include "service/api/multipart_form.h"
#include "service/api/product_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/images/image_decoding.h"
#include "utils/validations.h"

// The product form's save: the checks, the body and its multipart, the
// request and the option groups' links after it.

namespace zunaro {

namespace {

// A variation bound: a whole number from 1 to 999.
bool validVariationBound(const QString& text) {
  // The range check alone would let a fraction through: "2.5" lies between 1 and 999, but
  // toLongLong rejects it, so the bound is refused. "12" passes both.
  if (Validations::isValidValue(text, 999, 1) != Validations::valueOk) return false;
  bool whole = false;
  text.trimmed().toLongLong(&whole);
  return whole;
}

// Empty text, a fraction such as "3.5" and letters all give 0. buildBody() can be called without
// validate(), so it cannot count on a whole number here.
qint64 integerOr0(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

Json jsonText(const QString& text) {
  return jsonString(text);
}

}  // namespace

// ---- checks and body -------------------------------------------------------------

bool ProductRegisterPageProvider::validate() {
  const QString invalidValue = Translations::tr(QStringLiteral("informe_um_valor_valido"));
  // Every check runs, so that one press shows every field to correct; the
  // first refused field that can hold the focus takes it.
  bool refused = false;
  // A check without a focus node leaves this null, so a later refused field can still take the
  // focus. With the valuation and the variation limit both refused, the limit gets it.
  FocusNode* firstFocus = nullptr;
  const auto check = [&](bool passes, QString& error, const QString& text, FocusNode* focus) {
    if (passes) {
      // A passing check also clears its error, which removes the text left by an earlier press
      // once the field is corrected.
      error.clear();
      return;
    }
    error = text;
    refused = true;
    if (firstFocus == nullptr) firstFocus = focus;
  };

  // Measured after trimming: "A " has a visible length of 1 and is refused, "AB" passes.
  check(Validations::visibleLength(name_.text().trimmed()) >= 2, nameError_,
        Translations::tr(QStringLiteral("informe_um_nome_valido")), &nameFocus_);

  // An empty combo has no field to mark, so it is told by a toast and kept apart from `refused`:
  // alone it fails the validation but neither changes the tab nor moves the focus.
  bool comboEmpty = false;
  if (productType_ == ProductTypeEnum::combo && comboItems_.isEmpty()) {
    toast(Translations::tr(QStringLiteral("adicione_pelo_menos_um_item_ao_combo")),
          ToastOverlayTypeEnum::error);
    comboEmpty = true;
  }

  const bool halfAndHalf = productType_ == ProductTypeEnum::halfAndHalf;
  // The next three checks pass for every type but half-and-half, which also clears errors left
  // from before the type was changed.
  check(!halfAndHalf || valuation_.has_value(), halfAndHalfValuationError_, invalidValue, nullptr);
  check(!halfAndHalf || validVariationBound(variationLimit_.text()), variationAmountError_,
        invalidValue, &variationLimitFocus_);
  check(!halfAndHalf || validVariationBound(variationMin_.text()), variationAmountMinError_,
        invalidValue, &variationMinFocus_);

  const QString typed = value_.text().trimmed();
  // A text without a digit would go out as a price of 0.
  const bool hasDigit =
      std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
  // A type that has no price of its own passes whatever the field holds, matching buildBody(),
  // which then sends 0 and ignores the text.
  check(!canSetValue() || (!typed.isEmpty() && hasDigit), valueError_, invalidValue, &valueFocus_);

  // A combo is exempt because buildBody() sends its stock as 0 without reading the field.
  check(productType_ == ProductTypeEnum::combo || !stockControlOn() ||
            !stock_.text().trimmed().isEmpty(),
        stockError_, Translations::tr(QStringLiteral("informe_estoque")), nullptr);

  // The fields checked all stand on the product tab.
  if (refused) selectedTab_ = QStringLiteral("product");
  // Errors and tab are set before the listeners hear of them, and the focus is requested last,
  // when the tab with the field has been announced.
  notifyListeners();
  if (firstFocus != nullptr) firstFocus->requestFocus();
  return !refused && !comboEmpty;
}

// Reads the form without changing or checking it. Fields the product type does not use go out as 0
// or null instead of what was typed, so text left from another type does not reach the server.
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
  // Without stock control both stock keys are left out altogether, not sent as 0.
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
  // Unset and `all` are both sent as null.
  body["print_locale"] = printLocaleEnum_ && *printLocaleEnum_ != PrintLocaleEnum::all
                             ? jsonText(toWire(*printLocaleEnum_))
                             : Json(nullptr);
  body["show_on_menu"] = showOnMenu_ ? 1 : 0;
  body["show_on_menu_table"] = showOnMenuTable_ ? 1 : 0;
  body["use_category_additionals"] = useCategoryAdditionals_ ? 1 : 0;
  body["send_to_kitchen"] = sendToKitchen_ ? 1 : 0;
  // An empty list leaves the key out, so this body cannot say that the last group was removed;
  // runSave() sends that through syncOptionGroups().
  if (!optionGroups_.isEmpty()) {
    JsonArray groups;
    groups.reserve(std::size_t(optionGroups_.size()));
    for (qsizetype i = 0; i < optionGroups_.size(); ++i) {
      JsonObject link;
      link["group_id"] = optionGroups_.at(i).id;
      // The position in the list is the order, counted from 0: groups with ids 7 and 4 go out with
      // display_order 0 and 1.
      link["display_order"] = qint64(i);
      groups.push_back(std::move(link));
    }
    body["option_groups"] = std::move(groups);
  }
  return body;
}

ApiMultipart ProductRegisterPageProvider::buildMultipart(const JsonObject& body,
                                                         const std::optional<ImageData>& photo) {
  ApiMultipart form = multipartFromMap(body);
  // The part is labelled as JPEG whatever the bytes are, so ensureJpegPhoto() has to run before
  // this.
  if (photo && !photo->bytes.isEmpty()) {
    form.addFile("photo", QStringLiteral("image.jpg"), photo->bytes, "image/jpg");
  }
  return form;
}

// ---- save ------------------------------------------------------------------------

QCoro::Task<void> ProductRegisterPageProvider::save() {
  if (isLoading()) co_return;
  QPointer<ProductRegisterPageProvider> self(this);
  // Set before anything can suspend, so a second press during the checks, the conversion or the
  // request finds it and returns.
  setIsLoading(true);
  try {
    QCoro::Task<void> running = runSave();
    co_await std::move(running);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self && !isDisposed()) setIsLoading(false);
}

QCoro::Task<bool> ProductRegisterPageProvider::ensureJpegPhoto() {
  // True means the save may go on: with no photo, an empty one or one already in JPEG there is
  // nothing to convert.
  if (!imageData_ || imageData_->bytes.isEmpty() || ImageDecoding::isJpeg(imageData_->bytes)) {
    co_return true;
  }
  QPointer<ProductRegisterPageProvider> self(this);
  const QByteArray original = imageData_->bytes;
  // The worker thread gets its own copy of the bytes and never touches this object, which may be
  // destroyed while the conversion runs.
  QFuture<std::optional<QByteArray>> converting =
      QtConcurrent::run([original] { return ImageDecoding::toJpeg(original); });
  const std::optional<QByteArray> jpeg = co_await converting;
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

  // Taken before the request because the steps after the reply must know what was sent, not what
  // product_ holds by then.
  const bool hadId = hasId();
  ApiMultipart form = buildMultipart(buildBody(), imageData_);
  QCoro::Task<ApiReply<Json>> sent =
      hadId ? ProductService::update(*deps_.api, std::move(form), product_->id)
            : ProductService::save(*deps_.api, std::move(form));
  const ApiReply<Json> reply = co_await std::move(sent);
  if (!self || isDisposed()) co_return;

  if (!reply) {
    // Only a create needs this branch: repeating it could store a second product, while a repeated
    // update addresses the same id.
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
    showRefusal(reply.error(), reply.message());
    co_return;
  }
  mayAlreadyExist_ = false;

  const JsonObject& data = reply.value().as_object();
  Product saved = Product::fromMap(reply.value());
  // When the reply lacks the key, the form's own value is kept instead of whatever fromMap() fills
  // in.
  if (!data.contains("use_category_additionals")) {
    saved.useCategoryAdditionals = useCategoryAdditionals_;
  }
  saved.category = selectedCategory_;

  // The body could not carry the empty list, so the links are cleared by a separate request. A
  // create has none to clear, and a list with entries already went with the body.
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
  // onSave is not called yet; cancelAlert() hands the product over when the dialog is closed.
  if (productType_ == ProductTypeEnum::halfAndHalf && !hadId) {
    // Stays open for its flavours; from now on an existing product.
    product_ = std::move(saved);
    notifyListeners();
    co_return;
  }
  // Copied, and loading ended first, because the callback may close the form and destroy this
  // object; nothing here touches a member after it.
  const OnSave onSave = onSave_;
  setIsLoading(false);
  if (onSave) onSave(saved);
}

QCoro::Task<void> ProductRegisterPageProvider::syncOptionGroups(qint64 productId) {
  // A stored product whose groups were not edited needs no request.
  if (productId < 1 || (!optionGroupsChanged_ && hasId())) co_return;
  QPointer<ProductRegisterPageProvider> self(this);
  try {
    JsonArray groups;
    for (qsizetype i = 0; i < optionGroups_.size(); ++i) {
      JsonObject link;
      link["group_id"] = optionGroups_.at(i).id;
      link["display_order"] = qint64(i);
      groups.push_back(std::move(link));
    }
    JsonObject body;
    body["groups"] = std::move(groups);
    QCoro::Task<ApiReply<Json>> sent =
        ProductOptionGroupService::syncToProduct(*deps_.api, Json(std::move(body)), productId);
    co_await std::move(sent);  // the answer is not examined
    if (self) optionGroupsChanged_ = false;
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// An error marked as handled is not shown twice. A JSON object body goes to the error list,
// anything else is shown as plain message text.
void ProductRegisterPageProvider::showRefusal(const ApiError& error, const QString& message) {
  if (error.handled || isDisposed()) return;
  if (error.body.is_object()) {
    if (deps_.replyErrors) {
      deps_.replyErrors(error.body);
    } else if (deps_.feedback) {
      fireAndForget(deps_.feedback->alertErrors(error.body));
    }
  } else if (deps_.feedback) {
    fireAndForget(deps_.feedback->alert(message));
  }
}

// With an id, the product as last stored is handed to onSave, without the edits typed since;
// without one the dialog just closes.
void ProductRegisterPageProvider::cancelAlert() {
  try {
    if (!hasId()) {
      if (deps_.close) deps_.close();
      return;
    }
    const OnSave onSave = onSave_;
    const Product handed = *product_;
    if (onSave) onSave(handed);
  } catch (...) {
    // Closing never fails for the user.
  }
}

}  // namespace zunaro
