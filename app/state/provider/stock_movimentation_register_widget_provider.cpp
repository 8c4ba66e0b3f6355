#include "provider/stock_movimentation_register_widget_provider.h"

#include <QPointer>

#include <cmath>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/movimentations_service.h"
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
    deps_.pickProduct([self](const Product& product) {
      if (self && !self->isDisposed()) self->setProduct(product);
      return true;
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

bool StockMovimentationRegisterWidgetProvider::validate() {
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

Json StockMovimentationRegisterWidgetProvider::body() const {
  JsonObject body;
  body["product_id"] = product_ ? product_->id : qint64(0);
  body["quantity"] = quantityOf(quantity_.controller.text().trimmed()).value_or(0.0);
  body["reason"] = jsonString(reason_.controller.text().trimmed());
  body["type"] = jsonString(toWire(type_));
  return Json(std::move(body));
}

QString StockMovimentationRegisterWidgetProvider::postingOf(StockMovimentationType type,
                                                            double quantity,
                                                            const QString& reason) {
  // Quantities may carry thousandths (weighed goods): compared to those.
  return postingWhat(toWire(type), quantity, {QString::number(quantity, 'f', 3), reason.trimmed()});
}

QCoro::Task<void> StockMovimentationRegisterWidgetProvider::save() {
  // One request per press: a press while one runs does nothing.
  if (isLoading()) co_return;
  if (lost_.mustReadBack()) {
    // The last movement may have gone through: the history is read first.
    toast(Translations::tr(QStringLiteral("movimento_de_estoque_pode_ter_sido_registrado")),
          ToastOverlayTypeEnum::warn);
    co_await readBack();
    co_return;
  }
  if (!validate()) co_return;
  QPointer<StockMovimentationRegisterWidgetProvider> self(this);
  mayHaveBeenRecorded_ = false;
  wasRecorded_ = false;
  const Json sending = body();
  sentType_ = type_;
  sentProductId_ = product_ ? product_->id : 0;
  lost_.sending(postingOf(type_, Convert::toDoubleOrZero(Convert::valueAt(sending, "quantity")),
                          reason_.controller.text()));
  bool readAgain = false;
  setIsLoading(true);
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = MovimentationsService::save(*deps_.api, sending);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      lost_.answered();
      toast(Translations::tr(QStringLiteral("registro_realizado_com_sucesso")),
            ToastOverlayTypeEnum::ok);
      std::optional<StockMovimentation> movement;
      if (reply.value().is_object()) movement = StockMovimentation::fromMap(reply.value());
      setIsLoading(false);
      const StockMovementSaved onSave = onSave_;
      if (onSave) onSave(movement);
      co_return;
    }
    const ApiError& error = reply.error();
    if (outcomeUnknown(error)) {
      // Not sent again: the form says so and the opener reads its list.
      lost_.lost();
      mayHaveBeenRecorded_ = true;
      readAgain = true;
      toast(Translations::tr(QStringLiteral("movimento_de_estoque_pode_ter_sido_registrado")),
            ToastOverlayTypeEnum::warn);
      if (deps_.onUnknown) deps_.onUnknown();
    } else {
      lost_.answered();
      if (!error.handled && deps_.feedback) {
        if (error.body.is_object()) {
          fireAndForget(deps_.feedback->alertErrors(error.body));
        } else {
          fireAndForget(deps_.feedback->alert(error.message));
        }
      }
    }
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self) co_return;
  setIsLoading(false);
  if (readAgain) co_await readBack();
}

QCoro::Task<void> StockMovimentationRegisterWidgetProvider::readBack() {
  if (isLoading() || deps_.api == nullptr) co_return;
  QPointer<StockMovimentationRegisterWidgetProvider> self(this);
  setIsLoading(true);
  StockMovimentationFilter filter;
  filter.type = sentType_;
  JsonObject query = filter.toMap();
  if (sentProductId_ > 0) query["product_id"] = sentProductId_;
  const auto pageBody = [&query](int page) {
    JsonObject body = query;
    body["page"] = page;
    return Json(std::move(body));
  };
  std::optional<QList<StockMovimentation>> records;
  try {
    QCoro::Task<ApiReply<ApiPage<StockMovimentation>>> first =
        MovimentationsService::list(*deps_.api, pageBody(1));
    const ApiReply<ApiPage<StockMovimentation>> reply = co_await std::move(first);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      records = reply.value().rows;
      const int last =
          int(Convert::toIntOrZero(Convert::valueAt(reply.value().pagination, "last_page")));
      if (last > 1) {
        // The server's order is its own: the new record may stand on the last page.
        QCoro::Task<ApiReply<ApiPage<StockMovimentation>>> more =
            MovimentationsService::list(*deps_.api, pageBody(last));
        const ApiReply<ApiPage<StockMovimentation>> lastReply = co_await std::move(more);
        if (!self || isDisposed()) co_return;
        if (lastReply.ok()) {
          records->append(lastReply.value().rows);
        } else {
          records.reset();
          if (!lastReply.error().handled) toast(lastReply.message(), ToastOverlayTypeEnum::error);
        }
      }
    } else if (!reply.error().handled) {
      toast(reply.message(), ToastOverlayTypeEnum::error);
    }
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self) co_return;
  if (records) {
    QList<PostingTrace> traces;
    for (const StockMovimentation& record : *records) {
      traces.append(PostingTrace{postingOf(record.type, record.quantity, record.reason),
                                 record.createdAt, QString()});
    }
    if (lost_.readBack(traces)) {
      // The history shows it: done, and nothing left to press twice. The
      // product's stock shown stays as it was; the server holds the truth.
      wasRecorded_ = true;
      mayHaveBeenRecorded_ = false;
      quantity_.controller.clear();
      reason_.controller.clear();
      quantity_.error.clear();
      reason_.error.clear();
    }
  }
  setIsLoading(false);
}

}  // namespace zunaro
