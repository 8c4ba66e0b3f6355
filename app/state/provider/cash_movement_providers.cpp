/*
 * Handles the cash register's deposits and withdrawals with one set of templates: a form that
 * posts a movement and a list that pages through, adds and deletes them. The form posts through a
 * helper that can read the list back when a reply is lost, comparing a text made from what was
 * sent with the same text made from each listed record. The list opens the form with hooks through
 * which the form reports a saved record or asks for a fresh read. Deleting takes the row out at
 * once and puts it back if the server does not confirm.
 */
#include "provider/cash_movement_providers.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/ask_confirmation.h"
#include "provider/cash_register_screen_provider.h"
#include "service/api/cash_movement_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/validations.h"

namespace zunaro {
namespace {

// What an error-list alert shows for a refusal: the reply's map, or none,
// so that the alert says its generic failure text.
Json movementRefusalBody(const ApiError& error) {
  return error.body.is_object() ? error.body : Json(JsonObject{});
}

}  // namespace

// ---------------------------------------------------------------- the form

template <typename Record>
CashMovementRegisterWidgetProvider<Record>::CashMovementRegisterWidgetProvider(
    Api* api, Feedback* feedback, CashMovementFormHooks<Record> hooks, QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), hooks_(std::move(hooks)) {}

template <typename Record>
void CashMovementRegisterWidgetProvider<Record>::setRemoveCashier(bool value) {
  removeCashier_ = value;
  notifyListeners();
}

template <typename Record>
QString CashMovementRegisterWidgetProvider<Record>::missingReasonText() {
  return Translations::tr(kWithdrawal ? "informe_motivo_retirada" : "informe_motivo_deposito");
}

template <typename Record>
Json CashMovementRegisterWidgetProvider<Record>::body(double value, const QString& description,
                                                      bool removeCashier) {
  JsonObject body;
  body["value"] = value;
  body["description"] = description.toStdString();
  // Only a withdrawal's body has this key; for a deposit the branch is not compiled in and the
  // argument goes unused.
  if constexpr (kWithdrawal) body["remove_cashier"] = removeCashier;
  (void)removeCashier;
  return Json(std::move(body));
}

template <typename Record>
QString CashMovementRegisterWidgetProvider<Record>::postingOf(double value,
                                                              const QString& description,
                                                              bool removeCashier) {
  // save() builds this text from the form and traceOf() from a listed record, so both must use the
  // same parts in the same order. A withdrawal with the reason " troco " taken from the fund has
  // the details "troco" and "1"; a deposit has only "troco". A change here changes both sides of
  // the comparison.
  QStringList details{description.trimmed()};
  if constexpr (kWithdrawal) details << (removeCashier ? QStringLiteral("1") : QStringLiteral("0"));
  (void)removeCashier;
  return postingWhat(QString::fromLatin1(kWithdrawal ? "withdrawal" : "deposit"), value, details);
}

template <typename Record>
PostingTrace CashMovementRegisterWidgetProvider<Record>::traceOf(const Record& record) {
  bool fromFund = false;
  if constexpr (kWithdrawal) fromFund = record.removeCashier;
  // An id that is not above zero is passed on as an empty text, so it is not taken for a real
  // record number.
  return PostingTrace{record.id > 0 ? QString::number(record.id) : QString(),
                      postingOf(record.value, record.description, fromFund), record.value};
}

template <typename Record>
QCoro::Task<ApiReply<PostingPage>> CashMovementRegisterWidgetProvider<Record>::readPage(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  QCoro::Task<ApiReply<ApiPage<Record>>> sent = CashMovementService<Record>::list(*api_, page);
  const ApiReply<ApiPage<Record>> reply = co_await std::move(sent);
  // The failure is handed on as it is, so that a page that could not be read is not mistaken for a
  // page without records.
  if (!reply.ok()) co_return ApiReply<PostingPage>::failure(reply.error());
  PostingPage read;
  for (const Record& record : reply.value().rows) read.traces.append(traceOf(record));
  read.lastPage =
      int(Convert::toIntOrZero(Convert::valueAt(reply.value().pagination, "last_page")));
  co_return ApiReply<PostingPage>::success(std::move(read));
}

template <typename Record>
QCoro::Task<void> CashMovementRegisterWidgetProvider<Record>::save() {
  // A second press while the first is still running does nothing, so one press cannot post twice
  // alongside another.
  if (isLoading()) co_return;
  QPointer<CashMovementRegisterWidgetProvider> self(this);
  PostOnce steps;
  steps.alive = [self] { return self && !self->isDisposed(); };
  setIsLoading(true);
  // With a read still owed, the press only reads the list back: the
  // movement is not sent a second time.
  const bool readOnly = posting_.mustReadBack();
  // On a press that only reads back, the fields are neither checked nor sent, and steps carries
  // just the alive test; the rest has to come from what posting_ kept.
  if (!readOnly) {
    const QString plain = CurrencyInputMask::unformat(value_.controller.text());
    if (Validations::isValidValue(plain, std::nullopt, 0.01) != Validations::valueOk) {
      value_.refuse(Translations::tr("informe_um_valor_valido"));
      // Loading was switched on before the checks, so each early exit has to switch it off itself,
      // or the test at the top would ignore every later press.
      setIsLoading(false);
      co_return;
    }
    // Cleared as soon as this field passes, so its old message does not stay beside a new one for
    // the reason.
    value_.error.reset();
    const double value = Convert::parseDouble(plain).value_or(0.0);
    const QString reason = description_.controller.text().trimmed();
    if (Validations::visibleLength(reason) < kMinReason) {
      description_.refuse(missingReasonText());
      setIsLoading(false);
      co_return;
    }
    description_.error.reset();
    // Both notes speak of an earlier posting; a new one starts without them.
    mayHaveBeenRecorded_ = false;
    wasRecorded_ = false;
    notifyListeners();
    // Fixed now and copied into the send step, so typing during the request changes neither the
    // body nor the text it is compared by.
    const Json sending = body(value, reason, removeCashier_);
    steps.what = postingOf(value, reason, removeCashier_);
    steps.send = [this, sending]() -> QCoro::Task<ApiReply<Json>> {
      // This lambda is a plain function that returns the service's task, so a missing Api throws
      // at the call, before a request exists.
      if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
      return CashMovementService<Record>::save(*api_, sending);
    };
    steps.readPage = [this](int page) { return readPage(page); };
  }
  // posting_ is handed over by pointer because it outlives this press: the next one asks it
  // whether a read is still owed.
  QCoro::Task<PostResult> posting = postOnce(&posting_, std::move(steps));
  const PostResult result = co_await std::move(posting);
  if (!self || isDisposed() || result.gone) co_return;
  Feedback* out = feedback();
  if (result.outcome == PostOutcome::done) {
    {
      // The flag falls without a signal, so nothing is redrawn for a dialog that is about to
      // close.
      const QSignalBlocker quiet(this);
      setIsLoading(false);
    }
    // Either closes the dialog: nothing of this holder is touched after.
    const Json& saved = result.reply->value();
    // A map becomes a record the list can add directly; with any other answer there is nothing to
    // add, so the other hook is told instead.
    if (saved.is_object()) {
      if (hooks_.onSave) hooks_.onSave(Record::fromMap(saved));
    } else if (hooks_.onSavedWithoutRecord) {
      hooks_.onSavedWithoutRecord();
    }
    co_return;
  }
  if (!result.exception.isEmpty()) {
    // A toast without a kind.
    if (out != nullptr) out->toast(result.exception);
  } else if (!readOnly && result.reply && !result.reply->ok()) {
    // A refusal shows its errors. A lost reply does not show its transport
    // failure: the form's note says what the list read back showed.
    const ApiError& error = result.reply->error();
    // A reply of kind Refused counts even when the outcome is unknown, but not when the list
    // showed the movement: then an error alert would contradict what was recorded.
    const bool refused =
        result.outcome == PostOutcome::refused ||
        (error.kind == ApiErrorKind::Refused && result.outcome != PostOutcome::recorded);
    if (out != nullptr && !error.handled && refused) {
      fireAndForget(out->alertErrors(movementRefusalBody(error)));
    }
  }
  // After a lost reply the form's note alone says what the list read back
  // showed; the transport failure that led there is not news to the user.
  if (result.outcome == PostOutcome::recorded || result.outcome == PostOutcome::unknown) {
    // The server may hold it: never sent again before the list was read.
    mayHaveBeenRecorded_ = true;
    // The list is read again in both cases, so the user can look for the movement there.
    if (hooks_.reloadList) hooks_.reloadList();
  }
  if (result.outcome == PostOutcome::recorded) {
    // The list shows it: done, and nothing left to press twice.
    wasRecorded_ = true;
    // Only a recorded movement empties the form; after an unknown outcome the typed value and
    // reason stay.
    value_.controller.clear();
    description_.controller.clear();
    removeCashier_ = false;
    value_.error.reset();
    description_.error.reset();
  }
  setIsLoading(false);
}

// ---------------------------------------------------------------- the list

template <typename Record>
PagedListRules CashMovementListScreenProvider<Record>::rules() {
  // Any page that fails: the reply's error list, then the error page.
  auto failed = [this](const ApiError* failure) {
    // Set before the early return: a handled or cancelled failure still leads to the error page,
    // only without an alert.
    setHasError(true);
    if (failure == nullptr || failure->handled || failure->kind == ApiErrorKind::Cancelled) return;
    if (Feedback* out = feedback(); out != nullptr && !isDisposed()) {
      fireAndForget(out->alertErrors(errorListBody(*failure)));
    }
  };
  PagedListRules rules;
  // Both kinds of page go to the same hook, so a failure while scrolling is shown just like one on
  // the first page.
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.laterPage = PagedListRules::LaterPage::Hook;
  rules.firstPageHook = failed;
  rules.laterPageHook = failed;
  rules.exceptionErrorPage = PagedListRules::ExceptionPage::Any;
  return rules;
}

template <typename Record>
CashMovementListScreenProvider<Record>::CashMovementListScreenProvider(Api* api, Feedback* feedback,
                                                                       QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      loader_(
          *this, feedback,
          [this](int page) -> QCoro::Task<ApiReply<ApiPage<Record>>> {
            if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
            return CashMovementService<Record>::list(*api_, page);
          },
          [this](QList<Record> rows, bool replace) {
            if (replace) items_.clear();
            items_.append(std::move(rows));
          },
          rules()),
      removal_(items_, [](const Record& record) { return record.id; }) {
  // Started in the constructor's body, when the loader and the removal helper are already built.
  fireAndForget(load());
}

template <typename Record>
void CashMovementListScreenProvider<Record>::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

template <typename Record>
QCoro::Task<void> CashMovementListScreenProvider<Record>::load() {
  QCoro::Task<bool> loading = loader_.load();
  co_await std::move(loading);
}

template <typename Record>
void CashMovementListScreenProvider<Record>::refresh() {
  loader_.reload();
}

template <typename Record>
QCoro::Task<bool> CashMovementListScreenProvider<Record>::reloadFromStart() {
  // Unlike refresh(), this can be awaited and answers with the loader's result.
  loader_.reset();
  QCoro::Task<bool> loading = loader_.load();
  co_return co_await std::move(loading);
}

template <typename Record>
void CashMovementListScreenProvider<Record>::loadMore() {
  loader_.loadMore();
}

template <typename Record>
void CashMovementListScreenProvider<Record>::addItems(QList<Record> records) {
  // The loader takes no part: the records join the end of the list without a request.
  items_.append(std::move(records));
  notifyListeners();
}

template <typename Record>
void CashMovementListScreenProvider<Record>::onSaved(const Record& record) {
  addItems({record});
  if (closeForm_) closeForm_();
}

template <typename Record>
void CashMovementListScreenProvider<Record>::newCashMovement() {
  if (!openForm_) return;
  try {
    // The hooks are kept by the form and may be called after this list is gone, so they hold a
    // guarded pointer and also test for disposal.
    QPointer<CashMovementListScreenProvider> self(this);
    CashMovementFormHooks<Record> hooks;
    hooks.onSave = [self](const Record& record) {
      if (self && !self->isDisposed()) self->onSaved(record);
    };
    hooks.onSavedWithoutRecord = [self] {
      if (!self || self->isDisposed()) return;
      // No record came back to add, so the form is closed and the list read from the server
      // instead.
      if (self->closeForm_) self->closeForm_();
      self->loader_.reload();
    };
    hooks.reloadList = [self] {
      // The form stays open here, because its own note tells the user how the posting ended.
      if (self && !self->isDisposed()) self->refresh();
    };
    openForm_(std::move(hooks));
  } catch (const std::exception& error) {
    if (Feedback* out = feedback())
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

template <typename Record>
QString CashMovementListScreenProvider<Record>::deleteQuestion(double value) {
  return QStringLiteral("Deseja realmente excluir esse lançamento no valor de ") +
         CurrencyInputMask::formatDouble(value) + QStringLiteral("? Não será possível reverter.");
}

template <typename Record>
QCoro::Task<void> CashMovementListScreenProvider<Record>::confirmDelete(Record record,
                                                                        int position) {
  Feedback* out = feedback();
  // Without Feedback the question cannot be asked, so nothing is deleted.
  if (out == nullptr) co_return;
  QPointer<CashMovementListScreenProvider> self(this);
  try {
    QCoro::Task<bool> asked =
        confirmedFor(*this, out, deleteQuestion(record.value), QStringLiteral("Excluir"),
                     QStringLiteral("Cancelar"), {}, /*destructive=*/true);
    if (!co_await std::move(asked)) co_return;
  } catch (const std::exception& error) {
    if (self) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    // A question that failed is not a yes: the record stays and no request is sent.
    co_return;
  }
  co_await _deleteCashWithdrawal(std::move(record), position);
}

template <typename Record>
QCoro::Task<void> CashMovementListScreenProvider<Record>::_deleteCashWithdrawal(Record record,
                                                                                int position) {
  // Found by id: the list may have changed since the card was built.
  Q_UNUSED(position);
  // The row leaves the list before the server is asked. When the id is no longer listed, as after
  // a second press on the same card, nothing is taken and no second request goes out.
  auto taken = removal_.take(record.id);
  if (!taken) co_return;
  QPointer<CashMovementListScreenProvider> self(this);
  notifyListeners();
  QString message;
  bool shown = true;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CashMovementService<Record>::remove(*api_, record.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      if (Feedback* out = feedback()) {
        out->toast(QStringLiteral("Registro excluido com sucesso!"), ToastOverlayTypeEnum::ok);
      }
      // The row is already out of the list, so success needs no further change and what was taken
      // is simply let go.
      co_return;
    }
    const ApiError& error = reply.error();
    // This silences only the toast; the row is put back below all the same.
    shown = !error.handled && error.kind != ApiErrorKind::Cancelled;
    // A refusal without a message from the server shows just the fixed first line; a server
    // message, or a failure of another kind, is added under it.
    const bool own = error.serverMessage || error.kind != ApiErrorKind::Refused;
    message = QStringLiteral("Não foi possível excluir.\n") + (own ? error.message : QString());
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  }
  // Tested again because an exception may also arrive after the wait, when the list could be gone.
  if (!self || isDisposed()) co_return;
  // Back on a refusal and on an exception alike: the server may still hold it.
  if (removal_.putBack(std::move(*taken))) notifyListeners();
  if (Feedback* out = feedback(); out != nullptr && shown) {
    out->toast(message, ToastOverlayTypeEnum::error);
  }
}

// The template bodies live in this source file, so other units can link only against the types
// named here; a further kind of record needs its own two lines.
template class CashMovementRegisterWidgetProvider<CashDeposit>;
template class CashMovementRegisterWidgetProvider<CashWithdrawal>;
template class CashMovementListScreenProvider<CashDeposit>;
template class CashMovementListScreenProvider<CashWithdrawal>;

}  // namespace zunaro
