/*
 * Loads the employee list page by page and keeps the chosen ids apart from the loaded rows. The
 * base class drives the paging through the fetch, store and failure callbacks given to its
 * constructor. Taps change the selection or, in single choice, go straight to confirm, which hands
 * the users to the opener once. done_ is shared by confirm and dispose, so whichever comes first
 * shuts out a later hand-over.
 */
#include "provider/modal_employee_select_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

namespace {

// Page 1 refused: the error view; a later page refused: an error toast, the
// rows stay. An exception only toasts (no error view). The paging is read
// from a failure as from a success.
PagedListRules employeePickerRules(std::function<void(const ApiError*, bool)> failed) {
  PagedListRules rules;
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.laterPage = PagedListRules::LaterPage::Hook;
  rules.pagingFromFailure = true;
  rules.firstPageHook = [failed](const ApiError* failure) { failed(failure, true); };
  rules.laterPageHook = [failed](const ApiError* failure) { failed(failure, false); };
  return rules;
}

}  // namespace

// The callbacks capture `this` while the base is being built, before the members exist, so they
// must not run until the constructor's body does. Loading therefore starts last, once the
// preselected ids are in place.
ModalEmployeeSelectProvider::ModalEmployeeSelectProvider(Api* api, Feedback* feedback,
                                                         OnConfirm onConfirm, QString mode,
                                                         QList<User> preselected, QObject* parent)
    : PagedListHolder(
          feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<User> rows, bool replace) {
            // A replacing load starts the list over; otherwise the page goes below the rows
            // already there. The selection is left alone in both cases.
            if (replace) users_.clear();
            users_.append(std::move(rows));
          },
          employeePickerRules(
              [this](const ApiError* failure, bool firstPage) { failedPage(failure, firstPage); })),
      api_(api),
      onConfirm_(std::move(onConfirm)),
      mode_(std::move(mode)),
      preselected_(std::move(preselected)) {
  for (const User& user : preselected_) selection_.insert(user.id);
  fireAndForget(loadPage());
}

void ModalEmployeeSelectProvider::dispose() {
  // Set before the base is disposed, so a confirm that arrives during or after closing does
  // nothing.
  done_ = true;
  PagedListHolder::dispose();
}

QCoro::Task<ApiReply<ApiPage<User>>> ModalEmployeeSelectProvider::fetchPage(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  return UserService::list(*api_, Json(std::move(body)));
}

void ModalEmployeeSelectProvider::failedPage(const ApiError* failure, bool firstPage) {
  if (failure == nullptr) return;  // an exception: its toast is shown
  if (firstPage) {
    setHasError(true);
    return;
  }
  // Handled and cancelled failures of a later page stay silent.
  if (failure->handled || failure->kind == ApiErrorKind::Cancelled) return;
  Feedback* out = feedback();
  if (out == nullptr) return;
  // The failure's own text is shown unless it is a refusal without a server message, which gets
  // the general text.
  const bool own = failure->kind != ApiErrorKind::Refused || failure->serverMessage;
  out->toast(
      own ? failure->message : Translations::tr(QStringLiteral("falha_ao_executar_operacao")),
      ToastOverlayTypeEnum::error);
}

void ModalEmployeeSelectProvider::toggleSelection(const User& user) {
  // remove answers true only if the id was present, so this one call both tests and unmarks. In
  // single choice, tapping a preselected employee therefore unmarks them instead of confirming.
  if (selection_.remove(user.id)) {
    notifyListeners();
    return;
  }
  if (isSingle()) {
    confirm(QList<User>{user});
    return;
  }
  selection_.insert(user.id);
  notifyListeners();
}

void ModalEmployeeSelectProvider::selectAll() {
  // The selection is rebuilt from the loaded rows, so preselected ids without a row drop out.
  selection_.clear();
  for (const User& user : users_) selection_.insert(user.id);
  notifyListeners();
}

void ModalEmployeeSelectProvider::clearSelection() {
  selection_.clear();
  notifyListeners();
}

void ModalEmployeeSelectProvider::toggleAll() {
  if (allSelected()) {
    clearSelection();
  } else {
    selectAll();
  }
}

QList<User> ModalEmployeeSelectProvider::getSelectedUsers() const {
  QList<User> chosen;
  // Walking the rows gives list order and skips ids not loaded: with ids 7 and 3 chosen and rows 3
  // and 5 loaded, only user 3 is returned.
  for (const User& user : users_) {
    if (selection_.contains(user.id)) chosen.append(user);
  }
  return chosen;
}

void ModalEmployeeSelectProvider::confirm(std::optional<QList<User>> forceSelect) {
  if (done_) return;
  // Set before the callback runs, so a confirm made from inside it cannot hand over a second list.
  done_ = true;
  const QList<User> chosen = forceSelect ? std::move(*forceSelect) : getSelectedUsers();
  // The opener's callback may destroy the picker, so the signal is sent only if it still exists.
  QPointer<ModalEmployeeSelectProvider> self(this);
  if (onConfirm_) onConfirm_(chosen);
  if (self) Q_EMIT confirmed();
}

}  // namespace zunaro
