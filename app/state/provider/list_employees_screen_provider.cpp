/*
 * Runs an employee list: it loads pages of users, decides which actions each row offers and
 * carries them out. onOpenMenu is the gate, testing the action against menuFor before it passes it
 * on to the form, the status change, the deletion or the transfer. Changed records are announced
 * with recordsChanged for their rows, then with notifyListeners. Work that waits holds a QPointer
 * and finds its row again by id, since the list may have changed or the holder gone meanwhile.
 */
#include "provider/list_employees_screen_provider.h"

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// The reply's own message, else the list's text for it.
QString employeeFailureText(const ApiError& error, const char* fallbackKey) {
  // The fallback text serves one case only: a Refused error that carries no server message.
  const bool own = error.kind != ApiErrorKind::Refused || error.serverMessage;
  return own ? error.message : Translations::tr(fallbackKey);
}

bool employeeFailureShown(const ApiError& error) {
  return error.handled || error.kind == ApiErrorKind::Cancelled;
}

}  // namespace

ListEmployeesScreenProvider::ListEmployeesScreenProvider(Api* api, Feedback* feedback,
                                                         AuthProvider* auth, QObject* parent)
    // A failed page 1 is the error page; a failed later page keeps the
    // rows and warns; an exception shows its text.
    : RecordListProvider<User>(
          feedback, [this](int page) { return fetchPage(page); }, {},
          PagedListRules::warnOnLaterPage(Translations::tr("falha_ao_executar_operacao")), parent),
      api_(api),
      auth_(auth) {
  // Taken before connecting, so the first change of the signed-in user has a key to be compared
  // with.
  menuKey_ = menuKey();
  // The menus follow who is signed in (a transfer makes the owner an admin).
  if (auth_) {
    connect(auth_, &NotifierDefault::changed, this, [this] {
      // Rows are marked changed only when the key differs, so a change that leaves the menus alone
      // does not repaint the whole list. Listeners are notified either way.
      if (const QString key = menuKey(); key != menuKey_) {
        menuKey_ = key;
        if (count() > 0) recordsChanged(0, count());
      }
      notifyListeners();
    });
  }
  fireAndForget(loadEmployees());
}

QString ListEmployeesScreenProvider::menuKey() const {
  if (!auth_) return {};
  // Joins what menuFor reads from auth_: id 7 of type "owner" with admin permission gives
  // "7|owner|1". Anything more that menuFor comes to read there must be added here, or shown rows
  // would keep their old menu.
  return QString::number(auth_->user().id) + u'|' + auth_->user().type + u'|' +
         (auth_->hasAdminPermission() ? u'1' : u'0');
}

qint64 ListEmployeesScreenProvider::signedInUserId() const {
  return auth_ ? auth_->user().id : 0;
}

bool ListEmployeesScreenProvider::isOwnRow(const User& user) const {
  // The first test keeps a record without an id from matching the 0 that signedInUserId answers
  // when there is no auth_.
  return user.id > 0 && user.id == signedInUserId();
}

// For example, an owner with admin permission gets update, inactivate, transfer, delete on another
// user's admin row with status 1. A plain employee's row with status 2 gets update, activate,
// delete. A status other than 1 or 2 adds neither of the two status actions.
QStringList ListEmployeesScreenProvider::menuFor(const User& user) const {
  if (isOwnRow(user)) return {};
  if (user.type == QLatin1String("owner") || user.type == QLatin1String("admin_app")) return {};
  const bool isAdminRow = user.type == QLatin1String("admin");
  // Only those who may create admins act on an admin's row.
  if (isAdminRow && !(auth_ && auth_->hasAdminPermission())) return {};
  QStringList values{QStringLiteral("update")};
  if (user.status == 2) values << QStringLiteral("activate");
  if (user.status == 1) values << QStringLiteral("inactivate");
  // The company changes hands only by its owner's own act.
  if (isAdminRow && auth_ && auth_->user().type == QLatin1String("owner")) {
    values << QStringLiteral("transfer");
  }
  values << QStringLiteral("delete");
  return values;
}

QCoro::Task<ApiReply<ApiPage<User>>> ListEmployeesScreenProvider::fetchPage(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  JsonObject body;
  body["page"] = page;
  body["per_page"] = 45;
  return UserService::list(*api_, Json(std::move(body)));
}

QCoro::Task<void> ListEmployeesScreenProvider::loadEmployees() {
  QCoro::Task<bool> loading = loader().load();
  co_await std::move(loading);
}

void ListEmployeesScreenProvider::refresh() {
  loader().reload();
}

int ListEmployeesScreenProvider::indexOfId(qint64 id) const {
  return indexWhere([id](const User& user) { return user.id == id; });
}

void ListEmployeesScreenProvider::alertRegister(std::optional<User> employee) {
  if (!openForm_) return;
  QPointer<ListEmployeesScreenProvider> self(this);
  try {
    // The form may answer after the screen has closed, so the callback tests both the pointer and
    // the disposal before it touches the list.
    openForm_(std::move(employee), [self](std::optional<User> saved) {
      if (self && !self->isDisposed()) self->onSaved(std::move(saved));
    });
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void ListEmployeesScreenProvider::onSaved(std::optional<User> saved) {
  if (!saved || saved->id <= 0) {
    // The server saved but sent nobody back: read the list again.
    refresh();
    return;
  }
  // A user already listed keeps the same position; an unknown one goes to the top, so it is
  // visible without a reload.
  const int index = indexOfId(saved->id);
  if (index >= 0) {
    recordAt(index) = std::move(*saved);
    recordsChanged(index);
  } else {
    insertRecord(0, std::move(*saved));
  }
  notifyListeners();
}

void ListEmployeesScreenProvider::onOpenMenu(const User& user, const QString& value) {
  // Rights may have changed since the menu was shown, so an action that is no longer offered is
  // dropped here without a message.
  if (!menuFor(user).contains(value)) return;
  if (value == QLatin1String("update")) {
    alertRegister(user);
  } else if (value == QLatin1String("delete")) {
    fireAndForget(alertDelete(user));
  } else if (value == QLatin1String("inactivate")) {
    fireAndForget(inactive(user));
  } else if (value == QLatin1String("activate")) {
    fireAndForget(active(user));
  } else if (value == QLatin1String("transfer")) {
    alertTransferOwnerShip(user);
  }
}

QCoro::Task<void> ListEmployeesScreenProvider::active(User user) {
  return changeStatus(std::move(user), 1);
}

QCoro::Task<void> ListEmployeesScreenProvider::inactive(User user) {
  return changeStatus(std::move(user), 2);
}

// Shows the new status first and asks the server afterwards. Inactivating a row with status 1
// keeps 1 in `before`, shows 2, and goes back to 1 if the request fails. A user who is not in the
// list causes no request.
QCoro::Task<void> ListEmployeesScreenProvider::changeStatus(User user, qint64 status) {
  const int index = indexOfId(user.id);
  if (index < 0) co_return;
  const qint64 before = at(index).status;
  recordAt(index).status = status;
  recordsChanged(index);
  notifyListeners();
  QPointer<ListEmployeesScreenProvider> self(this);
  std::optional<QString> failure;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = status == 1 ? UserService::activeEmployee(*api_, user.id)
                                                   : UserService::inactiveEmployee(*api_, user.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    // On success the row already shows the new status, so nothing is left to do.
    if (!self || reply.ok()) co_return;
    // An empty text still undoes the change below but shows no toast, because the error was
    // already handled or the request was cancelled.
    failure = employeeFailureShown(reply.error())
                  ? QString()
                  : employeeFailureText(reply.error(), "erro_atualizar_status");
  } catch (const std::exception&) {
    // The exception's own text is not shown; the user gets the general status message.
    failure = Translations::tr("erro_atualizar_status");
  }
  if (!self || isDisposed()) co_return;
  // Undone on the row the action started on, wherever it stands now, and
  // only when nothing else changed its status meanwhile.
  const int now = indexOfId(user.id);
  if (now >= 0 && at(now).status == status) {
    recordAt(now).status = before;
    recordsChanged(now);
    notifyListeners();
  }
  if (Feedback* out = feedback(); out && failure && !failure->isEmpty()) {
    out->toast(*failure, ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> ListEmployeesScreenProvider::alertDelete(User user) {
  // Without a feedback the question cannot be asked, so nothing is deleted.
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<ListEmployeesScreenProvider> self(this);
  QString message = Translations::tr("confirmar_exclusao_funcionario");
  // Each "#" in the translated question gives way to the employee's name.
  message.replace(u'#', user.name);
  QCoro::Task<AlertAnswer> asked =
      out->confirm(message, Translations::tr("excluir"), Translations::tr("cancelar"),
                   Translations::tr("excluir"), /*destructive=*/true);
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteEmployee(std::move(user));
}

QCoro::Task<void> ListEmployeesScreenProvider::deleteEmployee(User user) {
  Feedback* out = feedback();
  if (out == nullptr || !out->hasContext()) co_return;
  QPointer<ListEmployeesScreenProvider> self(this);
  std::function<void()> closeLoading = showLoading_ ? showLoading_() : std::function<void()>{};
  // The outcome is decided inside the try but shown at the end, so the toast comes after the
  // loading display is closed.
  std::optional<std::pair<QString, ToastOverlayTypeEnum>> shown;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = UserService::deleteEmployee(*api_, user.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (self && reply.ok()) {
      // Unlike a status change, the row goes only after the server agreed. It is looked up now
      // because its position may have moved during the request.
      if (const int index = indexOfId(user.id); index >= 0) {
        takeRow(keyAt(index));
        notifyListeners();
      }
      shown = std::make_pair(Translations::tr("sucesso"), ToastOverlayTypeEnum::ok);
    } else if (self && !employeeFailureShown(reply.error())) {
      shown = std::make_pair(employeeFailureText(reply.error(), "falha_ao_executar_operacao"),
                             ToastOverlayTypeEnum::error);
    }
  } catch (const std::exception& error) {
    shown = std::make_pair(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Runs before the holder is tested, so the loading display is closed even when the screen went
  // away during the request. That is why the closing function is kept in a local.
  if (closeLoading) closeLoading();
  if (!self || isDisposed()) co_return;
  if (shown) out->toast(shown->first, shown->second);
}

void ListEmployeesScreenProvider::alertTransferOwnerShip(const User& user) {
  if (!openTransfer_) return;
  QPointer<ListEmployeesScreenProvider> self(this);
  try {
    // Guarded like the form's callback, since the transfer may finish after this holder is gone.
    openTransfer_(user, [self](std::optional<User> previous, std::optional<User> next) {
      if (self && !self->isDisposed()) self->onTransferred(std::move(previous), std::move(next));
    });
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void ListEmployeesScreenProvider::onTransferred(std::optional<User> previousOwner,
                                                std::optional<User> newOwner) {
  // Each person is optional and is written only over a row already loaded. Nobody is inserted
  // here, because the list is read again below anyway.
  if (previousOwner && previousOwner->id > 0) {
    if (const int index = indexOfId(previousOwner->id); index >= 0) {
      recordAt(index) = std::move(*previousOwner);
      recordsChanged(index);
    }
  }
  if (newOwner && newOwner->id > 0) {
    if (const int index = indexOfId(newOwner->id); index >= 0) {
      recordAt(index) = std::move(*newOwner);
      recordsChanged(index);
    }
  }
  // Shows both new records right away, without waiting for the reload.
  notifyListeners();
  // The menus depend on who owns the company now: read the list and the
  // signed-in user again.
  refresh();
  // If this makes auth_ report a change, the handler connected in the constructor compares the
  // menu key and repaints the rows when it differs.
  if (auth_) fireAndForget(auth_->updateMe());
}

}  // namespace zunaro
