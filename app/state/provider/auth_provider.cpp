/*
 * Keeps the signed-in user and the saved printers in memory and mirrors them to the preferences
 * store, telling listeners after the write. Sign-in turns one server reply into stored tokens, a
 * stored user, a notification, the signedIn signal and a route change, in that order. Ending a
 * session runs the other way: the open-orders cache goes while the company id is still known, then
 * the session's keys, then the user, and signedOut comes last. Coroutines that wait for the server
 * hold a QPointer to this object and test it after the wait, because the object may be destroyed
 * meanwhile.
 */
#include "provider/auth_provider.h"

#include <QDebug>
#include <QPointer>
#include <QStandardPaths>

#include <exception>
#include <memory>

#include "feedback/feedback.h"
#include "provider/opened_orders_widget_provider.h"
#include "provider/session_restore.h"
#include "service/api/api.h"
#include "service/api/auth_service.h"
#include "service/api/user_service.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/app_data_folder.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/log_categories.h"
#include "utils/server_date.h"

namespace zunaro {
namespace {

// Records saved earlier are found by these exact names, so renaming a key would leave the existing
// user or printer list unread.
const QString kUser = QStringLiteral("user");
const QString kPrintersIos = QStringLiteral("printersIos");

}  // namespace

AuthProvider::AuthProvider(Api& api, PreferencesStore& store, ErrorLogger& logger,
                           Feedback& feedback, TokenRefresher& refresher)
    : NotifierDefault(&feedback),
      AuthSession(api, store, feedback),
      logger_(logger),
      refresh_(refresher, logger) {}

AuthProvider::~AuthProvider() {
  // A reader of the currency symbol may outlive this holder: from here on it
  // answers nothing.
  isSignedIn_ = false;
}

std::optional<QString> AuthProvider::companyCurrencySymbol() const {
  if (!feedback_.hasContext()) return std::nullopt;
  if (!isSignedIn_ || user_.company.id == 0) return std::nullopt;
  const std::optional<QString>& own = user_.company.configuration.currencySymbol;
  // The blank test trims, but the symbol is returned as stored: " R$" keeps its space, while "  "
  // counts as absent and falls through to the country's currency.
  if (own && !own->trimmed().isEmpty()) return own;
  return CurrencyInputMask::countryCurrencySymbol(user_.company.country);
}

void AuthProvider::logError(const QString& message, const QString& category) {
  logger_.log(message, category);
}

qint64 AuthProvider::sessionCompanyId() const {
  // The nested company record wins and the user's own companyId is the fallback. With company.id 0
  // and companyId 12 the answer is 12; with both 0 it is 0, which removeOpenOrdersCache ignores.
  return user_.company.id != 0 ? user_.company.id : user_.companyId;
}

SessionSummary AuthProvider::summary() const {
  return {user_.id, user_.name, user_.company.id, user_.company.name};
}

// The sign-in flag is derived from the id, so a user with id 0 means signed out. Listeners run
// last and therefore see the new user, the new flag and the finished write attempt. A failed write
// does not undo the change in memory.
void AuthProvider::setUser(User user) {
  user_ = std::move(user);
  isSignedIn_ = user_.id > 0;
  writeUser();
  notifyListeners();
}

void AuthProvider::writeUser() {
  // The store writes synchronously, so writes land in the order of changes.
  QString failure;
  // A false return and an exception both end up as text in failure, and an empty text means
  // success. Callers get no result, so they carry on with the new state in memory even when saving
  // failed.
  try {
    if (!store().setString(kUser, writeJsonString(user_.toMap()))) {
      failure = QStringLiteral("o arquivo de preferências não pôde ser gravado");
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (failure.isEmpty()) return;
  logError(QStringLiteral("Falha ao salvar dados do usuário: ") + failure,
           QStringLiteral("auth_save"));
  feedback_.toast(QStringLiteral("Falha ao salvar dados do usuário"));
}

// Rewrites the whole list from memory under one key, so printersIos_ must already hold the change
// when this is called. Failures are logged and shown as in writeUser, and the list in memory stays
// changed.
void AuthProvider::writePrinters() {
  QString failure;
  try {
    JsonArray list;
    for (const Printer& printer : printersIos_) list.push_back(printer.toMap());
    if (!store().setString(kPrintersIos, writeJsonString(list))) {
      failure = QStringLiteral("o arquivo de preferências não pôde ser gravado");
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (failure.isEmpty()) return;
  logError(QStringLiteral("Falha ao salvar dados das impressoras: ") + failure,
           QStringLiteral("auth_save"));
  feedback_.toast(Translations::tr(QStringLiteral("falha_ao_salvar_dados_usuario")),
                  ToastOverlayTypeEnum::error);
}

void AuthProvider::setAppVersion(const QString& version) {
  appVersion_ = version;
  api_.setHeaderKey(version);
  notifyListeners();
}

void AuthProvider::setPrintersIos(QList<Printer> printers) {
  printersIos_ = std::move(printers);
  writePrinters();
  notifyListeners();
}

void AuthProvider::addPrinterIos(const Printer& printer) {
  printersIos_.append(printer);
  writePrinters();
  notifyListeners();
}

void AuthProvider::replacePrinterIos(const Printer& printer, int index) {
  // An index outside the list changes nothing, writes nothing and notifies nobody. With two
  // printers only 0 and 1 are accepted.
  if (index < 0 || index >= printersIos_.size()) return;
  printersIos_[index] = printer;
  writePrinters();
  notifyListeners();
}

void AuthProvider::setCompanyPrinters(QList<Printer> printers) {
  user_.company.configuration.printers = std::move(printers);
}

void AuthProvider::setCompanyHours(QList<CompanyBusinessHour> hours) {
  user_.company.hours = std::move(hours);
  notifyListeners();
}

void AuthProvider::removePrinterIos(int index) {
  if (index < 0 || index >= printersIos_.size()) return;
  printersIos_.removeAt(index);
  writePrinters();
  notifyListeners();
}

// Needs a reply that is successful and also carries a non-empty token; otherwise the user and the
// stored session stay as they were. The loading flag is cleared at the end of the success, refusal
// and exception paths alike, provided this object still exists.
QCoro::Task<void> AuthProvider::login(Json credentials) {
  setIsLoading(true);
  QPointer<AuthProvider> self(this);
  try {
    auto signIn = AuthService::signIn(api_, std::move(credentials));
    const ApiReply<Json> reply = co_await signIn;
    if (!self) co_return;
    const Json* data = reply.ok() ? &reply.value() : nullptr;
    const bool hasToken =
        data && !Convert::toStringOrEmpty(Convert::valueAt(*data, "token")).isEmpty();
    if (hasToken) {
      // A missing or non-object "user" is replaced by an empty object, so fromMap is handed an
      // object in either case.
      const Json& userMap = Convert::valueAt(*data, "user");
      User user = User::fromMap(userMap.is_object() ? userMap : Json(JsonObject{}));
      setWasLogged(Convert::toBool(Convert::valueAt(*data, "was_logged")));
      // Tokens and user reach the preferences file in one write.
      refresh_.tokenReplySaved(*data);
      // The user is assigned and written inside the batch, next to the tokens. Notifying and
      // emitting signedIn wait until the batch has returned, so their receivers find tokens and
      // user in place together.
      store_.batch([&] {
        storeTokens(*data);
        user_ = std::move(user);
        isSignedIn_ = user_.id > 0;
        writeUser();
      });
      notifyListeners();
      Q_EMIT signedIn();
      // A desktop window has no autofill context to commit.
      const QString next =
          user_.companyId == 0 ? QStringLiteral("/company/registration") : QString();
      fireAndForget(feedback_.openRoute(next, {}, RouteMode::replaceAll));
    } else {
      // A success without tokens cannot start a session: nothing stored changes.
      QString message = reply.ok() ? QString() : reply.message();
      if (message.isEmpty()) message = QStringLiteral("Falha ao autenticar usuário.");
      // Maintenance and the like were shown already.
      if (!reply.handled()) fireAndForget(feedback_.alert(message));
    }
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    feedback_.toast(QStringLiteral("Não foi possível completar todo o processo de login.\n\n") +
                    text);
    logError(QStringLiteral("login\n\n") + text, QStringLiteral("login"));
  }
  if (!self) co_return;
  setIsLoading(false);
}

// The reply is handed to refresh_ before the base class takes it over by move; afterwards the
// local reply could no longer be relied on.
QCoro::Task<void> AuthProvider::saveToken(Json reply) {
  // A successful refresh takes its user from this reply.
  refresh_.tokenReplySaved(reply);
  co_await AuthSession::saveToken(std::move(reply));
}

// A user is replaced only when the outcome brings one, and then through setUser, which also stores
// it and notifies. The outcome lives in the coroutine's own frame, so renewed can still be
// returned after this object has gone.
QCoro::Task<bool> AuthProvider::refreshToken() {
  setIsLoading(true);
  QPointer<AuthProvider> self(this);
  QCoro::Task<SessionTokenRefresh::Outcome> refreshing = refresh_.refresh();
  SessionTokenRefresh::Outcome outcome = co_await std::move(refreshing);
  if (!self) co_return outcome.renewed;
  if (outcome.user) setUser(std::move(*outcome.user));
  setIsLoading(false);
  co_return outcome.renewed;
}

// Nothing is awaited here and a QCoro::Task starts running when called, so the session is already
// restored when the call returns. With an unusable store it ends early, before the app version is
// set.
QCoro::Task<void> AuthProvider::init() {
  qCInfo(lcAuth).noquote() << "[AuthProvider] Iniciando restauração da sessão";
  if (!session_restore::storeUsable(store(), logger_)) co_return;
  if (std::optional<User> user = session_restore::readUser(store(), logger_)) {
    // Assigned directly and not through setUser: the record has just been read from the store and
    // need not be written back.
    user_ = std::move(*user);
    isSignedIn_ = user_.id > 0;
    notifyListeners();
  }
  // Through the setter, which writes the list back: elements that were not
  // printers are gone from the stored list too.
  if (std::optional<QList<Printer>> printers = session_restore::readPrinters(store(), logger_)) {
    setPrintersIos(std::move(*printers));
  }
  setAppVersion(session_restore::readVersion(logger_));
  qCInfo(lcAuth).noquote() << "[AuthProvider] Sessão restaurada; conectado:" << isSignedIn_;
  co_return;
}

// The order matters: the company id is read from the store before clear() empties it, and the
// empty user is written after clear(), so the store ends up holding that record. An exception
// skips the remaining steps and is only logged.
QCoro::Task<void> AuthProvider::clearAllDataAndRestart() {
  try {
    // On its own first: a store that cannot write the cleared file still
    // drops the offline orders of this company.
    const qint64 stored = OpenedOrdersWidgetProvider::companyIdIn(store());
    removeOpenOrdersCache(stored != 0 ? stored : sessionCompanyId());
    store().clear();
    setUser(User{});
    api_.initialize();
  } catch (const std::exception& error) {
    logError(QStringLiteral("Erro ao limpar todos os dados: ") + QString::fromUtf8(error.what()),
             QStringLiteral("clear_all_data"));
  }
  co_return;
}

QString AuthProvider::appDataFolder() const {
  if (!appDataFolder_.isEmpty()) return appDataFolder_;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool AuthProvider::isOwnAppDataFolder(const QString& folder) {
  return app_data_folder::isOwn(folder);
}

bool AuthProvider::wipeAppDataDirectory() {
  return app_data_folder::wipe(appDataFolder(), logger_);
}

// There are three endings. An accepted sign-out clears the session and returns true; a refused one
// keeps the session and returns false; an exception clears the session locally but still returns
// false. The result therefore does not tell by itself whether the user is still signed in.
QCoro::Task<bool> AuthProvider::signOutSession(bool tellServer) {
  setIsLoading(true);
  QPointer<AuthProvider> self(this);
  // Captured before the user is emptied: the cache key names the company.
  const qint64 companyId = sessionCompanyId();
  bool result = false;
  // C++ does not allow co_await inside a catch handler, so the handler only sets this flag and the
  // local cleanup is awaited after the try block.
  bool failed = false;
  try {
    // Starts true so that a sign-out without the server goes straight to the local cleanup.
    bool accepted = true;
    if (tellServer) {
      QCoro::Task<ApiReply<Json>> sent = AuthService::signOut(api_);
      const ApiReply<Json> reply = co_await std::move(sent);
      if (!self) co_return false;
      accepted = reply.ok();
      if (!accepted) {
        // The session stays; say why the user is still signed in.
        const QString why = reply.message();
        QString text = Translations::tr(QStringLiteral("erro_desconectar"));
        if (!why.isEmpty()) text += QStringLiteral(": ") + why;
        feedback_.toast(text, ToastOverlayTypeEnum::error);
      }
    }
    if (accepted) {
      removeOpenOrdersCache(companyId);
      co_await clearSharedKeysAndRedirect();
      result = true;
    }
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "[AuthProvider] Erro ao sair:" << error.what();
    failed = true;
  }
  if (!self) co_return result;
  if (failed) {
    removeOpenOrdersCache(companyId);
    co_await clearSharedKeysAndRedirect();
    if (!self) co_return false;
  }
  setIsLoading(false);
  co_return result;
}

QCoro::Task<void> AuthProvider::signOut(bool tellServer) {
  co_await signOutSession(tellServer);
}

void AuthProvider::removeOpenOrdersCache(qint64 companyId) {
  // An id of 0 or less names no company, so there is no cache to look for. Exceptions end here as
  // a warning, which lets the callers go on ending the session.
  if (companyId <= 0) return;
  try {
    OpenedOrdersWidgetProvider::clearPersistedCache(store(), companyId);
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "[AuthProvider] Erro ao limpar pedidos em cache:"
                                << error.what();
  }
}

QCoro::Task<void> AuthProvider::clearSharedKeysAndRedirect() {
  try {
    // Must come before setUser below, because sessionCompanyId reads the user that is about to be
    // emptied.
    removeOpenOrdersCache(sessionCompanyId());
    forgetStoredSession();
    // The stored user becomes the empty user record, written after the
    // session's keys were removed.
    setUser(User{});
    fireAndForget(feedback_.openRoute(QString()));
  } catch (const std::exception& error) {
    qCWarning(lcAuth).noquote() << "[AuthProvider] Erro ao limpar sessão:" << error.what();
    // The user is emptied on the failure path too, so signedOut below is emitted after the user
    // was reset in both cases.
    setUser(User{});
  }
  Q_EMIT signedOut();
  co_return;
}

// On success the fresh user replaces the old one in memory and in the store. A failed reply or an
// exception only shows a toast: the current user stays and the session goes on.
QCoro::Task<void> AuthProvider::updateMe() {
  setIsLoading(true);
  QPointer<AuthProvider> self(this);
  try {
    QCoro::Task<ApiReply<User>> sent = AuthService::me(api_);
    ApiReply<User> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      setUser(std::move(reply).value());
    } else {
      // A refusal without a message of its own gets this screen's text.
      QString message = reply.error().serverMessage || reply.error().kind != ApiErrorKind::Refused
                            ? reply.message()
                            : QString();
      if (message.isEmpty()) {
        message = Translations::tr(QStringLiteral("falha_ao_atualizar_dados_perfil"));
      }
      ToastOptions options;
      options.duration = std::chrono::seconds(7);
      feedback_.toast(message, options);
    }
  } catch (const std::exception& error) {
    feedback_.toast(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  setIsLoading(false);
}

QCoro::Task<AuthProvider::DeleteResult> AuthProvider::remove(Json request) {
  setIsDeleting(true);
  QPointer<AuthProvider> self(this);
  // The variant starts as the bool false, which is what the caller receives if this object is
  // destroyed during the request. Later it becomes true or the map describing the failure.
  DeleteResult result = false;
  // Taken before the request, since the user may have changed by the time the reply arrives.
  const qint64 companyId = sessionCompanyId();
  try {
    auto removal = AuthService::remove(api_, std::move(request));
    const ApiReply<Json> reply = co_await removal;
    if (!self) co_return result;
    if (reply.ok()) {
      removeOpenOrdersCache(companyId);
      co_await clearSharedKeysAndRedirect();
      result = true;
    } else {
      // A transport failure has no body of its own: its text is the message.
      result = refusalBody(reply.error());
    }
  } catch (const std::exception& error) {
    // An exception is given the form of a map with code and message, so the caller can handle it
    // like a refused request.
    JsonObject failure;
    failure["code"] = 500;
    failure["message"] = jsonString(QString::fromUtf8(error.what()));
    result = Json(std::move(failure));
  }
  if (!self) co_return result;
  setIsDeleting(false);
  co_return result;
}

bool AuthProvider::hasTarvixPermission() const {
  return user_.type == QLatin1String("admin_app");
}

// Checks the user type first and the single permissions second. With onlyOwner an "admin" no
// longer passes by type, but still passes when the permission list holds the alias. An "admin"
// asked with onlyOwner and no alias gets false; without onlyOwner the same user gets true.
bool AuthProvider::hasAdminPermission(const QString& alias, bool onlyOwner) const {
  const QString& type = user_.type;
  if (type == QLatin1String("admin_app")) return true;
  if (onlyOwner) {
    if (type == QLatin1String("owner")) return true;
  } else if (type == QLatin1String("owner") || type == QLatin1String("admin")) {
    return true;
  }
  if (alias.isEmpty()) return false;
  for (const UserPermissionForUser& permission : user_.permissions) {
    if (permission.permissionAlias == alias) return true;
  }
  return false;
}

}  // namespace zunaro
