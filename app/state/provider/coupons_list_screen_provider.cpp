/*
 * Runs the coupon list. Typed text waits in the debouncer, then becomes the trimmed search code;
 * together with the active filter it shapes the request body that fetchPage sends when the base
 * list's loader wants a page. The switch, the delete and the form's saves work on rows already
 * loaded and find their coupon by id, because positions can shift while a request or a dialog is
 * open. A changed row is written through recordAt, then reported with recordsChanged, then shown
 * with notifyListeners.
 */
#include "provider/coupons_list_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/ask_confirmation.h"
#include "service/api/api.h"
#include "service/api/coupon_service.h"
#include "translations/translations.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// Failures that toggleActive leaves without an alert: those flagged as handled and cancelled
// requests. The switch is put back for them all the same.
bool couponFailureShown(const ApiError& error) {
  return error.handled || error.kind == ApiErrorKind::Cancelled;
}

}  // namespace

// The base reads deps.feedback before deps is moved into deps_, and search_ reads the timer
// factory from deps_, which is declared ahead of it. The first load waits for the body, when the
// members that fetchPage needs exist.
CouponsListScreenProvider::CouponsListScreenProvider(CouponsListDeps deps, bool startAtOnce,
                                                     QObject* parent)
    : RecordListProvider<Coupon>(
          deps.feedback, [this](int page) { return fetchPage(page); }, {},
          PagedListRules::warnOnLaterPage(Translations::tr("erro_nao_foi_possivel_carregar")),
          parent),
      deps_(std::move(deps)),
      search_(
          kSearchWaitMs,
          [this] {
            // Until the wait ends searchCode_ keeps the previous code, so a further page loaded in
            // the meantime still matches the rows on screen.
            searchCode_ = typed_.trimmed();
            refresh();
          },
          deps_.makeTimer ? deps_.makeTimer() : nullptr) {
  if (startAtOnce) fireAndForget(loadCoupons());
}

CouponsListScreenProvider::~CouponsListScreenProvider() = default;

void CouponsListScreenProvider::dispose() {
  // The search is let go before the base, because its callback starts a reload on this list.
  search_.dispose();
  RecordListProvider<Coupon>::dispose();
}

// Without a permission callback the answer is no.
bool CouponsListScreenProvider::canManage() const {
  return deps_.can && deps_.can(QStringLiteral("manage_registrations"));
}

bool CouponsListScreenProvider::canOpenReport() const {
  return deps_.can && deps_.can(QStringLiteral("access_reports"));
}

// For page 2 with the code "ABC" and the inactive filter this gives page 2, per_page 45, code
// "ABC" and is_active false.
Json CouponsListScreenProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  if (!searchCode_.isEmpty()) body["code"] = jsonString(searchCode_);
  // Tests whether a filter is set, not its value: false is sent as a filter, and only an unset one
  // leaves the key out.
  if (activeFilter_) body["is_active"] = *activeFilter_;
  return Json(std::move(body));
}

// Has no co_await or co_return, so it is a plain function: the exception for a missing Api leaves
// at the call itself, not through the returned task.
QCoro::Task<ApiReply<ApiPage<Coupon>>> CouponsListScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return CouponService::list(*deps_.api, listBody(page));
}

QCoro::Task<bool> CouponsListScreenProvider::loadCoupons() {
  return loader().load();
}

void CouponsListScreenProvider::refresh() {
  loader().reload();
}

// Callers read a negative result as "this coupon is not loaded".
int CouponsListScreenProvider::indexOfId(qint64 id) const {
  return indexWhere([id](const Coupon& coupon) { return coupon.id == id; });
}

void CouponsListScreenProvider::onSearchChanged(const QString& text) {
  // Stored before the wait is started, since the debounce callback reads typed_ and not the text
  // passed here.
  typed_ = text;
  search_.textChanged(text);
}

void CouponsListScreenProvider::setActiveFilter(std::optional<bool> value) {
  activeFilter_ = value;
  // Shows the chosen chip at once, without waiting for the reloaded page.
  notifyListeners();
  refresh();
}

// Changes the row first and sends the request after. A reply with an object replaces the row, a
// refusal or an exception restores the old flag. A coupon that is not loaded sends nothing.
QCoro::Task<void> CouponsListScreenProvider::toggleActive(Coupon coupon, int index, bool value) {
  Q_UNUSED(index);
  QPointer<CouponsListScreenProvider> self(this);
  const qint64 id = coupon.id;
  int where = indexOfId(id);
  if (where < 0) co_return;
  // Taken from the row in the list, not from the caller's copy, which may be older.
  const bool before = at(where).isActive;
  recordAt(where).isActive = value;
  recordsChanged(where);
  // Copied after the flag is set, so the payload carries the new value, and later list changes do
  // not reach it.
  const Coupon changed = at(where);
  notifyListeners();
  // Puts the previous state back on the coupon, wherever it is now.
  const auto restore = [this, id, before] {
    // The row may have moved or gone during the request; with no row left there is nothing to put
    // back.
    const int now = indexOfId(id);
    if (now < 0) return;
    recordAt(now).isActive = before;
    recordsChanged(now);
    notifyListeners();
  };
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CouponService::update(*deps_.api, changed.toPayload(), id);
    const ApiReply<Json> reply = co_await std::move(sent);
    // self comes first: after destruction even isDisposed() would touch a dead object.
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      where = indexOfId(id);
      // A successful reply without an object leaves the switched row as it is.
      if (where >= 0 && reply.value().is_object()) {
        recordAt(where) = Coupon::fromMap(reply.value());
        recordsChanged(where);
        notifyListeners();
      }
      co_return;
    }
    restore();
    const ApiError& error = reply.error();
    if (Feedback* out = feedback(); out != nullptr && !couponFailureShown(error)) {
      // An object body goes to alertErrors whole; otherwise only the error's message is shown.
      if (error.body.is_object()) {
        fireAndForget(out->alertErrors(error.body));
      } else {
        fireAndForget(out->alert(error.message));
      }
    }
  } catch (const std::exception& error) {
    // The same check comes before restore(), which works through a plain `this`.
    if (!self || isDisposed()) co_return;
    restore();
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void CouponsListScreenProvider::popUpMenuClick(const Coupon& coupon, int index,
                                               const QString& choice) {
  if (choice == QLatin1String("delete")) {
    fireAndForget(alertDelete(coupon, index));
  } else if (choice == QLatin1String("update")) {
    openRegister(coupon, index);
  } else {
    toast(Translations::tr("metodo_nao_implementado_ainda"), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> CouponsListScreenProvider::alertDelete(Coupon coupon, int index) {
  QString message = Translations::tr("confirmar_exclusao_cupom");
  // Each "#" in the translated question is replaced by the coupon's code.
  message.replace(u'#', coupon.code);
  QCoro::Task<bool> asked =
      confirmedFor(*this, feedback(), message, Translations::tr("excluir"),
                   Translations::tr("cancelar"), Translations::tr("excluir_cupom"),
                   /*destructive=*/true);
  if (!co_await std::move(asked)) co_return;
  co_await deleteCoupon(std::move(coupon), index);
}

// The row is looked up by id at this point, because the list may have changed while the question
// was open.
QCoro::Task<void> CouponsListScreenProvider::deleteCoupon(Coupon coupon, int index) {
  Q_UNUSED(index);
  QPointer<CouponsListScreenProvider> self(this);
  QCoro::Task<std::optional<RemoveFailure>> removing =
      removeRow(indexOfId(coupon.id), [this](Coupon row) {
        if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
        return CouponService::remove(*deps_.api, row.id);
      });
  const std::optional<RemoveFailure> failure = co_await std::move(removing);
  // No failure value means there is nothing to report.
  if (!self || !failure) co_return;
  toastRemoveFailure(*failure, Translations::tr("erro_nao_foi_possivel_carregar"),
                     ToastOverlayTypeEnum::warn);
}

void CouponsListScreenProvider::openRegister(const std::optional<Coupon>& coupon,
                                             std::optional<int> index) {
  if (!canManage() || !deps_.openForm) return;
  try {
    QPointer<CouponsListScreenProvider> self(this);
    // An edit needs both the coupon and its index: coupon 7 with index 2 gives 7, while coupon 7
    // without an index gives none and onSaved then relies on the saved coupon's own id.
    const std::optional<qint64> editedId =
        coupon && index ? std::optional<qint64>(coupon->id) : std::nullopt;
    // The form may outlive this list; the guarded pointer turns a late save into no action.
    deps_.openForm(coupon, [self, editedId](const std::optional<Coupon>& saved) {
      if (self) self->onSaved(saved, editedId);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// Looks for the edited id first, then for the saved id, so a coupon already loaded is replaced and
// not listed twice. If neither is found, the coupon goes in at row 0.
void CouponsListScreenProvider::onSaved(const std::optional<Coupon>& saved,
                                        std::optional<qint64> editedId) {
  if (isDisposed()) return;
  if (!saved) {
    // Stored, but not answered: the list shows what the server holds.
    refresh();
    return;
  }
  int where = editedId ? indexOfId(*editedId) : -1;
  if (where < 0) where = indexOfId(saved->id);
  if (where >= 0) {
    recordAt(where) = *saved;
    recordsChanged(where);
  } else {
    insertRecord(0, *saved);
  }
  notifyListeners();
}

void CouponsListScreenProvider::openReport() {
  Feedback* out = feedback();
  // The permission is checked here too, so a caller that did not ask canOpenReport() still opens
  // nothing without it.
  if (out == nullptr || isDisposed() || !canOpenReport()) return;
  fireAndForget(out->openRoute(QStringLiteral("/coupons/report")));
}

}  // namespace zunaro
