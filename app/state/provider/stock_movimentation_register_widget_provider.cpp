/*
 * Posts a stock movement and guards against posting it twice when the reply is lost. save()
 * validates the form, builds the body and gives postOnce() the steps to send it and to read the
 * movement history by page; posting_ carries the state from one press to the next. Sent and
 * recorded movements are compared through postingOf(), so both sides must use it. While a
 * read-back is due, a press sends nothing new. Once the history shows the movement, the form is
 * emptied and the product's stock is read again.
 */
#include "provider/stock_movimentation_register_widget_provider.h"

#include <QPointer>

#include <cmath>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/refusal_alert.h"
#include "service/api/movimentations_service.h"
#include "service/api/product_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

namespace {

// A quantity as typed: digits with at most one point, nothing else.
std::optional<double> quantityOf(const QString& text) {
  static const QString allowed = QStringLiteral("0123456789.");
  if (text.isEmpty() || text.count(u'.') > 1) return std::nullopt;
  for (QChar c : text) {
    if (!allowed.contains(c)) return std::nullopt;
  }
  bool ok = false;
  const double value = text.toDouble(&ok);
  // A lone "." passes the checks above and is turned down here, as is a run of digits too long for
  // a double.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

StockMovimentationRegisterWidgetProvider::StockMovimentationRegisterWidgetProvider(
    Deps deps, StockMovementSaved onSave, std::optional<Product> product, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      onSave_(std::move(onSave)),
      product_(std::move(product)) {}

void StockMovimentationRegisterWidgetProvider::setProduct(const Product& product) {
  product_ = product;
  productError_.clear();
  notifyListeners();
}

void StockMovimentationRegisterWidgetProvider::openProductSelection() {
  if (!deps_.pickProduct) return;
  QPointer<StockMovimentationRegisterWidgetProvider> self(this);
  try {
    // The picker may call back after the form has closed, so the callback checks both that the
    // holder exists and that it is not disposed. It returns true in either case.
    deps_.pickProduct([self](const Product& product) {
      if (self && !self->isDisposed()) self->setProduct(product);
      return true;
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

bool StockMovimentationRegisterWidgetProvider::validate() {
  // All three checks run before the result is given, so every error shows at once. Focus goes to
  // the last failing field: a bad reason takes it from a bad quantity, and a missing product moves
  // no focus.
  FocusNode* focus = nullptr;
  productError_ = product_ ? QString() : Translations::tr(QStringLiteral("selecione_um_produto"));
  const QString quantity = quantity_.controller.text().trimmed();
  if (quantity.isEmpty()) {
    quantity_.error = Translations::tr(QStringLiteral("informe_a_quantidade"));
    focus = &quantity_.focus;
  } else if (const auto value = quantityOf(quantity); !value || *value <= 0) {
    quantity_.error = Translations::tr(QStringLiteral("informe_um_numero_valido"));
    focus = &quantity_.focus;
  } else {
    quantity_.error.clear();
  }
  // Only an exit needs a reason, of at least 3 characters after trimming: " ab " is refused, "abc"
  // passes. For another type, an error left from before is cleared.
  if (type_ == StockMovimentationType::exit && reason_.controller.text().trimmed().size() < 3) {
    reason_.error = Translations::tr(QStringLiteral("informe_descricao_valida"));
    focus = &reason_.focus;
  } else {
    reason_.error.clear();
  }
  notifyListeners();
  if (focus != nullptr) focus->requestFocus();
  return productError_.isEmpty() && quantity_.error.isEmpty() && reason_.error.isEmpty();
}

// The fallbacks, product id 0 and quantity 0.0, are not reached from save(), which builds the body
// only after validate() has passed.
Json StockMovimentationRegisterWidgetProvider::body() const {
  JsonObject body;
  body["product_id"] = product_ ? product_->id : qint64(0);
  body["quantity"] = quantityOf(quantity_.controller.text().trimmed()).value_or(0.0);
  body["reason"] = jsonString(reason_.controller.text().trimmed());
  body["type"] = jsonString(toWire(type_));
  return Json(std::move(body));
}

// Builds the key by which a sent movement is found in the history. With three decimals, 1.5 and
// 1.5004 both read "1.500", while 1.501 stays different; the trimmed reason matches the one body()
// sends.
QString StockMovimentationRegisterWidgetProvider::postingOf(StockMovimentationType type,
                                                            double quantity,
                                                            const QString& reason) {
  // Quantities may carry thousandths (weighed goods): compared to those.
  return postingWhat(toWire(type), quantity, {QString::number(quantity, 'f', 3), reason.trimmed()});
}

QCoro::Task<ApiReply<PostingPage>> StockMovimentationRegisterWidgetProvider::readPage(
    StockMovimentationType type, qint64 productId, int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  StockMovimentationFilter filter;
  filter.type = type;
  JsonObject body = filter.toMap();
  // Only a real product id narrows the list.
  if (productId > 0) body["product_id"] = productId;
  body["page"] = page;
  QCoro::Task<ApiReply<ApiPage<StockMovimentation>>> sent =
      MovimentationsService::list(*deps_.api, Json(std::move(body)));
  const ApiReply<ApiPage<StockMovimentation>> reply = co_await std::move(sent);
  if (!reply.ok()) co_return ApiReply<PostingPage>::failure(reply.error());
  PostingPage read;
  for (const StockMovimentation& record : reply.value().rows) {
    // A record without a positive id gets an empty trace id instead of "0", so such records do not
    // seem to share one.
    read.traces.append(PostingTrace{record.id > 0 ? QString::number(record.id) : QString(),
                                    postingOf(record.type, record.quantity, record.reason),
                                    record.quantity});
  }
  read.lastPage =
      int(Convert::toIntOrZero(Convert::valueAt(reply.value().pagination, "last_page")));
  co_return ApiReply<PostingPage>::success(std::move(read));
}

QCoro::Task<void> StockMovimentationRegisterWidgetProvider::readStock() {
  if (deps_.api == nullptr || !product_ || product_->id <= 0) co_return;
  QPointer<StockMovimentationRegisterWidgetProvider> self(this);
  // Remembered because another product may be chosen while the request runs. The check after the
  // wait then drops the reply, so one product's stock is never written to another.
  const qint64 id = product_->id;
  try {
    QCoro::Task<ApiReply<Product>> read = ProductService::getById(*deps_.api, id);
    const ApiReply<Product> reply = co_await std::move(read);
    if (!self || isDisposed() || !reply.ok() || !product_ || product_->id != id) co_return;
    // Unread, it keeps what it showed: the note says the movement is there.
    product_->stock = reply.value().stock;
  } catch (const std::exception&) {
  }
}

QCoro::Task<void> StockMovimentationRegisterWidgetProvider::save() {
  // One request per press: a press while one runs does nothing.
  if (isLoading()) co_return;
  QPointer<StockMovimentationRegisterWidgetProvider> self(this);
  PostOnce steps;
  steps.alive = [self] { return self && !self->isDisposed(); };
  // The last movement may have gone through: its history is read first,
  // while the form's note says so.
  const bool readOnly = posting_.mustReadBack();
  // When a read-back is due, the form is neither validated nor turned into a new request, as its
  // fields may have been edited since. The notes from the earlier press also stay as they are.
  if (!readOnly) {
    if (!validate()) co_return;
    mayHaveBeenRecorded_ = false;
    wasRecorded_ = false;
    // The body, type and product id are fixed before the first wait, so later edits to the form
    // cannot change what is sent or what is looked for in the history.
    const Json sending = body();
    const StockMovimentationType type = type_;
    const qint64 productId = product_ ? product_->id : 0;
    sentProductId_ = productId;
    // The quantity comes from the body, not from the typed text, so the key describes what is
    // sent: "2.50" becomes 2.5 and then "2.500".
    steps.what = postingOf(type, Convert::toDoubleOrZero(Convert::valueAt(sending, "quantity")),
                           reason_.controller.text());
    steps.send = [this, sending]() -> QCoro::Task<ApiReply<Json>> {
      if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
      return MovimentationsService::save(*deps_.api, sending);
    };
    steps.readPage = [this, type, productId](int page) { return readPage(type, productId, page); };
  }
  setIsLoading(true);
  QCoro::Task<PostResult> posting = postOnce(&posting_, std::move(steps));
  const PostResult result = co_await std::move(posting);
  if (!self || isDisposed() || result.gone) co_return;
  if (result.outcome == PostOutcome::done) {
    toast(Translations::tr(QStringLiteral("registro_realizado_com_sucesso")),
          ToastOverlayTypeEnum::ok);
    std::optional<StockMovimentation> movement;
    // A reply that is not an object still counts as success; the callback then gets no movement.
    if (result.reply->value().is_object()) {
      movement = StockMovimentation::fromMap(result.reply->value());
    }
    setIsLoading(false);
    // The callback runs from a local copy and nothing of this holder is used after it, so it may
    // close the form and destroy the holder. Loading is ended before the call for the same reason.
    const StockMovementSaved onSave = onSave_;
    if (onSave) onSave(movement);
    co_return;
  }
  // After a lost reply the form's note alone says what the history read
  // back showed; the transport failure that led there is not news.
  const bool lost =
      result.outcome == PostOutcome::recorded || result.outcome == PostOutcome::unknown;
  // At most one message is shown: the exception's text first, then a refusal, then a failed
  // read-back. An error already marked as handled adds nothing here.
  if (!result.exception.isEmpty()) {
    toast(result.exception, ToastOverlayTypeEnum::error);
  } else if (result.outcome == PostOutcome::refused && result.reply) {
    const ApiError& error = result.reply->error();
    if (!error.handled) alertRefusal(deps_.feedback, error.body, error.message);
  } else if (readOnly && posting_.mustReadBack() && result.reply &&
             !result.reply->error().handled) {
    // The history could not be read again.
    toast(result.reply->message(), ToastOverlayTypeEnum::error);
  }
  // Only the press that sent the movement tells the opener, also when the history has already
  // shown the record. A later press that only reads back does not call it again.
  if (lost && !readOnly) {
    // Not sent again: the form says so and the opener reads its list.
    mayHaveBeenRecorded_ = true;
    if (deps_.onUnknown) deps_.onUnknown();
  }
  if (result.outcome == PostOutcome::recorded) {
    // The history shows it: done, and nothing left to press twice.
    wasRecorded_ = true;
    mayHaveBeenRecorded_ = false;
    quantity_.controller.clear();
    reason_.controller.clear();
    quantity_.error.clear();
    reason_.error.clear();
    // The stock shown is the server's after the movement.
    QCoro::Task<void> reading = readStock();
    // Loading is still on during this wait, so another press on save is turned away until the
    // stock has been read.
    co_await std::move(reading);
    if (!self || isDisposed()) co_return;
  }
  setIsLoading(false);
}

}  // namespace zunaro
