/*
 * Pages through stock movements and edits the filter that narrows them. Each page request runs the
 * lambda given to the base class, which builds its body from filter_ at that moment, so applying a
 * filter means storing it and then reloading. The filter sheet's provider edits its own copy and
 * reaches the history only through the callback it was given. Callbacks handed out here hold a
 * QPointer, because a sheet or form can answer after its opener has been destroyed.
 */
#include "provider/movimentations_history_screeen_provider.h"

#include <QDateTime>
#include <QPointer>

#include <chrono>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/movimentations_service.h"
#include "translations/translations.h"
#include "utils/date_utils_app.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// The base class is constructed before api_ and filter_, so the lambda captures this and reads
// both only when a page is asked for. The first load therefore starts in the body, once the
// members exist.
MovimentationsHistoryScreeenProvider::MovimentationsHistoryScreeenProvider(Api* api,
                                                                           Feedback* feedback,
                                                                           QObject* parent)
    : RecordListProvider<StockMovimentation>(
          feedback,
          [this](int page) -> QCoro::Task<ApiReply<ApiPage<StockMovimentation>>> {
            if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
            return MovimentationsService::list(*api_, listBody(page));
          },
          {}, PagedListRules::errorPageOnAnyPage(), parent),
      api_(api) {
  fireAndForget(loadItems());
}

Json MovimentationsHistoryScreeenProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  // The filter's entries are written after page, so an entry with that same key would replace the
  // page number.
  for (const auto& [key, value] : filter_.toMap()) body[key] = value;
  return Json(std::move(body));
}

QCoro::Task<bool> MovimentationsHistoryScreeenProvider::loadItems() {
  return loader().load();
}

void MovimentationsHistoryScreeenProvider::reload() {
  fireAndForget(loadItems());
}

void MovimentationsHistoryScreeenProvider::openFilterBottomSheet() {
  if (!openFilter_) return;
  QPointer<MovimentationsHistoryScreeenProvider> self(this);
  try {
    openFilter_(filter_, [self](StockMovimentationFilter filter) {
      // The QPointer turns null on deletion; applyFilter itself covers an object that is disposed
      // but not yet deleted.
      if (self) self->applyFilter(std::move(filter));
    });
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void MovimentationsHistoryScreeenProvider::applyFilter(StockMovimentationFilter filter) {
  if (isDisposed()) return;
  // Must be stored before the reload, since listBody reads filter_ when the request is built.
  filter_ = std::move(filter);
  loader().reload();
}

void MovimentationsHistoryScreeenProvider::newMovimentation() {
  if (!addStock_) return;
  QPointer<MovimentationsHistoryScreeenProvider> self(this);
  try {
    addStock_(
        [self](const std::optional<StockMovimentation>& movement) {
          if (self) self->onMovementSaved(movement);
        },
        [self] {
          // The reply was lost: what the server holds now is read again.
          if (self && !self->isDisposed()) self->loader().reload();
        });
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void MovimentationsHistoryScreeenProvider::onMovementSaved(
    const std::optional<StockMovimentation>& movement) {
  if (isDisposed()) return;
  // Without a record there is no row to insert, so the list has to be read from the server.
  if (!movement) {
    loader().reload();
    return;
  }
  insertRecord(0, *movement);
  notifyListeners();
}

void MovimentationsHistoryScreeenProvider::toastError(const QString& text) {
  if (Feedback* out = feedback(); out && !isDisposed())
    out->toast(text, ToastOverlayTypeEnum::error);
}

void StockMovimentationFilterWidgetProvider::toastError(const QString& text) {
  if (Feedback* out = feedback(); out && !isDisposed())
    out->toast(text, ToastOverlayTypeEnum::error);
}

StockMovimentationFilterWidgetProvider::StockMovimentationFilterWidgetProvider(
    StockMovimentationFilter filter, OnApply onApply, Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent), filter_(std::move(filter)), onApply_(std::move(onApply)) {}

void StockMovimentationFilterWidgetProvider::selectType(
    std::optional<StockMovimentationType> type) {
  filter_.type = type;
  notifyListeners();
}

void StockMovimentationFilterWidgetProvider::setProduct(const Product& product) {
  // The picker can report several products while open; each one replaces the last, so the final
  // tap counts.
  filter_.product = product;
  notifyListeners();
}

void StockMovimentationFilterWidgetProvider::openProductSelection() {
  if (!pickProduct_) return;
  QPointer<StockMovimentationFilterWidgetProvider> self(this);
  try {
    pickProduct_([self](const Product& product) {
      if (self && !self->isDisposed()) self->setProduct(product);
    });
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void StockMovimentationFilterWidgetProvider::setStart(const QString& text) {
  // Stored as typed and without notifying listeners; the text is first checked by periodIsValid.
  filter_.dateIni = text;
}

void StockMovimentationFilterWidgetProvider::setEnd(const QString& text) {
  filter_.dateEnd = text;
}

bool StockMovimentationFilterWidgetProvider::periodIsValid() const {
  const QString start = filter_.dateIni.value_or(QString());
  const QString end = filter_.dateEnd.value_or(QString());
  if (!DateUtilsApp::isValidFullDateTime(start) || !DateUtilsApp::isValidFullDateTime(end)) {
    return false;
  }
  const QString pattern = QStringLiteral("dd/MM/yyyy HH:mm:ss");
  // The texts are compared as date-times because day-first text does not sort by time: a start of
  // 02/01/2025 sorts before an end of 31/12/2024 as text, yet is later and is refused here. Equal
  // ends pass.
  return QDateTime::fromString(start, pattern) <= QDateTime::fromString(end, pattern);
}

bool StockMovimentationFilterWidgetProvider::onSave() {
  if (!periodIsValid()) {
    if (Feedback* out = feedback(); out && !isDisposed()) {
      ToastOptions options;
      options.type = ToastOverlayTypeEnum::error;
      options.duration = std::chrono::seconds(5);
      out->toast(Translations::tr(QStringLiteral("periodo_de_datas_obrigatorio")),
                 std::move(options));
    }
    return false;
  }
  // The local copy keeps the callable alive even if the callback destroys this provider; no member
  // is read after the call.
  const OnApply onApply = onApply_;
  if (onApply) onApply(filter_);
  return true;
}

}  // namespace zunaro
