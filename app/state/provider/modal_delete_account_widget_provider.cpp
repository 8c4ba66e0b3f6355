/*
 * Runs the account deletion dialog from the typed password to the closing callback. remove guards
 * against a second run and hands runRemove to the toasting wrapper; runRemove checks the password,
 * asks the session to delete the account and shows a refusal under the field. The session owns the
 * deleting state, and its change notices are passed on to this holder's listeners.
 */
#include "provider/modal_delete_account_widget_provider.h"

#include <QPointer>

#include <stdexcept>
#include <variant>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "provider/guarded_run.h"
#include "translations/translations.h"
#include "utils/convert.h"

namespace zunaro {

ModalDeleteAccountWidgetProvider::ModalDeleteAccountWidgetProvider(AuthProvider* auth,
                                                                   Feedback* feedback,
                                                                   std::function<void()> close,
                                                                   QObject* parent)
    : NotifierDefault(feedback, parent), auth_(auth), close_(std::move(close)) {
  if (auth_ != nullptr) {
    // isDeleting reads the session directly, so without this link the dialog would not hear when a
    // deletion starts or ends.
    connect(auth_, &NotifierDefault::changed, this, &NotifierDefault::notifyListeners);
  }
}

ModalDeleteAccountWidgetProvider::~ModalDeleteAccountWidgetProvider() = default;

bool ModalDeleteAccountWidgetProvider::isDeleting() const {
  return auth_ != nullptr && auth_->isDeleting();
}

// Message "No" with errors "a" and "b" gives "No", "a" and "b" on separate lines, with a line
// break at the end. When data.errors is not a list or yields no text, the message stands alone.
QString ModalDeleteAccountWidgetProvider::refusalText(const Json& reply) {
  const QString message = Convert::toStringOrEmpty(Convert::valueAt(reply, "message"));
  QString errors;
  const Json& list = Convert::valueAt(Convert::valueAt(reply, "data"), "errors");
  if (list.is_array()) {
    for (const Json& entry : list.as_array()) {
      errors += Convert::toStringOrEmpty(entry) + QLatin1Char('\n');
    }
  }
  if (errors.isEmpty()) return message;
  return message + QLatin1Char('\n') + errors;
}

QCoro::Task<void> ModalDeleteAccountWidgetProvider::remove() {
  // The buttons refuse while a deletion runs; so does the holder.
  if (isLoading() || isDeleting()) co_return;
  // runRemove catches nothing itself; what it throws, such as for a missing session, reaches this
  // wrapper.
  co_await runToastingFailure(this, feedback(), runRemove());
}

QCoro::Task<void> ModalDeleteAccountWidgetProvider::runRemove() {
  QPointer<ModalDeleteAccountWidgetProvider> self(this);
  // As typed: an account whose password has blanks at its ends still signs
  // in with it, so it must be able to confirm it here too.
  const QString password = password_.text();
  // Trimming serves the blank test only: three spaces are refused here, while " abc " is sent with
  // both blanks.
  if (password.trimmed().isEmpty()) {
    passwordError_ = Translations::tr(QStringLiteral("senha_invalida"));
    notifyListeners();
    passwordFocus_.requestFocus();
    co_return;
  }
  passwordError_.clear();
  notifyListeners();

  JsonObject body;
  body["password"] = password.toStdString();
  setIsLoading(true);
  QPointer<AuthProvider> auth(auth_);
  if (!auth) throw std::runtime_error("Sessão indisponível");
  QCoro::Task<AuthProvider::DeleteResult> removing = auth->remove(Json(std::move(body)));
  const AuthProvider::DeleteResult result = co_await std::move(removing);
  // The dialog may have closed during the wait, and then neither the error text nor the callback
  // may be touched.
  if (!self || isDisposed()) co_return;
  // The Json alternative of the result carries the server's refusal; the bool tells whether the
  // deletion went through.
  if (const Json* refused = std::get_if<Json>(&result)) {
    passwordError_ = refusalText(*refused);
    notifyListeners();
    co_return;
  }
  // Kept as the last step because the callback ends the dialog. A false result leaves it open.
  if (std::get<bool>(result) && close_) close_();
}

}  // namespace zunaro
