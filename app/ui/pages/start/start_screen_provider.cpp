/*
 * Runs the start sequence and decides which route follows it. The constructor checks that there is
 * a navigation context and queues init(), which loads the configuration, restores the session,
 * initialises the API, refreshes the token and looks for an update, in that order. It then goes to
 * the update page, the company registration, the dashboard or the login. An exception on the way
 * ends in fail(), whose text listeners read after the change notice. The two recovery actions work
 * apart from the sequence, each after a confirmation.
 */
#include "pages/start/start_screen_provider.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

#include "main/app_access.h"
#include "interface/process_control.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/update_provider.h"
#include "routes/navigation_service.h"
#include "routes/routes_enum.h"
#include "service/api/api.h"
#include "singleton/alerts.h"
#include "singleton/configurations_singleton.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {
namespace {

// Both recovery actions ask the same question; only the confirm button's
// text differs.
QCoro::Task<bool> confirmClearingData(QString confirmKey) {
  AlertOptions options;
  options.titleOk = Translations::tr(confirmKey);
  options.cancelText = Translations::tr(QStringLiteral("cancelar"));
  // The answer is taken from the awaited call below, so the cancel callback has nothing to do.
  options.cancelFunction = [] {};
  options.ownText = true;
  const AlertAnswer answer = co_await Alerts::showAlert(
      Translations::tr(QStringLiteral("confirmar_limpar_dados_do_sistema")), options);
  // Anything other than an explicit confirmation counts as no, and the callers then leave the data
  // alone.
  co_return answer == AlertAnswer::Confirmed;
}

}  // namespace

StartScreenProvider::StartScreenProvider() : NotifierDefault(appFeedback()) {
  try {
    // Without a context the sequence is not queued at all. The error is stored as well as
    // announced, because listeners that connect after construction can only read it.
    if (!NavigationService::currentContextExists()) {
      errorMessage_ = Translations::tr(QStringLiteral("contexto_nao_identificado"));
      notifyListeners();
      return;
    }
    authProvider_ = contextAuthProvider();
    // After the first frame, so the screen is up while the sequence runs.
    QTimer::singleShot(0, this, [this] { fireAndForget(init()); });
  } catch (const std::exception& error) {
    // An exception here means init() was not queued, so a toast reports it and no route follows.
    ToastOverlay::showMessage(QString::fromUtf8(error.what()));
  }
}

StartScreenProvider::~StartScreenProvider() = default;

QString StartScreenProvider::failureText(const QString& error) {
  return failureText(error, Translations::tr(QStringLiteral("erro_ao_inicializar_aplicacao")));
}

// With the template "Falha: #" and the error "item #5" the result is "Falha: item #5". A template
// without "#" comes back unchanged and the error is not shown.
QString StartScreenProvider::failureText(const QString& error, QString translated) {
  // Only the template's own "#" are placeholders: replace does not look
  // into the text it puts in, so the error goes in as is.
  return translated.replace(u'#', error);
}

void StartScreenProvider::fail(const QString& text) {
  // The flag is cleared directly, not through setWaitingForServer(), so listeners get one notice
  // that carries both the end of the wait and the error.
  waitingForServer_ = false;
  errorMessage_ = failureText(text);
  notifyListeners();
}

void StartScreenProvider::setWaitingForServer(bool waiting) {
  // Listeners hear about real changes only; setting the same value again is silent.
  if (waitingForServer_ == waiting) return;
  waitingForServer_ = waiting;
  notifyListeners();
}

// Tells whether an update should interrupt the start, and records that an optional one has been
// offered. It reads what the update provider already knows; the question to the server is asked
// earlier, in init().
bool StartScreenProvider::checkUpdate() {
  if (!NavigationService::currentContextExists()) return false;
  UpdateProvider& update = AppScope::current()->get<UpdateProvider>();
  if (!update.updateAvailable()) return false;
  // Returns before the handled flag is looked at, so a mandatory update interrupts even when the
  // prompt was already dealt with.
  if (update.latestVersion().mandatory) return true;
  // An optional update interrupts once: the first call finds the flag false, sets it and returns
  // true, and the next call returns false.
  if (!update.updatePromptHandled()) {
    update.setUpdatePromptHandled(true);
    return true;
  }
  return false;
}

QCoro::Task<void> StartScreenProvider::init() {
  // The holder can be destroyed during any of the waits below. Each co_await is therefore followed
  // by a check of self before a member is touched or a route is pushed; a new wait needs the same
  // check.
  QPointer<StartScreenProvider> self(this);
  try {
    AppScope& scope = *AppScope::current();
    AuthProvider* auth = authProvider_ ? authProvider_ : currentAuthProvider();
    // Caught below like any other failure, so a missing session provider shows up as a start
    // error.
    if (!auth) throw std::runtime_error("AuthProvider");
    co_await scope.get<ConfigurationsSingleton>().initializeShared();
    if (!self) co_return;
    co_await auth->init();
    if (!self) co_return;
    scope.get<Api>().initialize();
    // The API is initialised by now. The flag covers the token refresh and the update check, the
    // two steps during which the screen reports a wait.
    setWaitingForServer(true);
    if (auth->isSignedIn()) {
      co_await auth->refreshToken();
      if (!self) co_return;
    }
    UpdateProvider& update = scope.get<UpdateProvider>();
    // Once the prompt has been handled the server is not asked again.
    if (!update.updatePromptHandled()) {
      co_await update.checkUpdate();
      if (!self) co_return;
    }
    setWaitingForServer(false);
    if (checkUpdate()) {
      // A silent update does not take over the start: it shows a toast and the sequence goes on to
      // the usual routes.
      if (!update.latestVersion().isSilent) {
        fireAndForget(NavigationService::instance().pushNamedAndRemoveUntil(RoutesEnum::update));
        co_return;
      }
      update.showSilentUpdateToast();
    }
    // Date formatting data and the alert look are loaded with the
    // translations and the theme: nothing to wait for here.
    if (auth->isSignedIn() && auth->user().companyId == 0) {
      // A signed-in user whose company id is 0 is sent to register a company. The return keeps the
      // dashboard from being pushed as well.
      fireAndForget(
          NavigationService::instance().pushNamedAndRemoveUntil(RoutesEnum::companyRegistration));
      co_return;
    }
    goToDashboardOrLogin();
  } catch (const std::exception& error) {
    // The exception may arrive after the holder is gone, and fail() writes to its members.
    if (!self) co_return;
    fail(QString::fromUtf8(error.what()));
  }
}

void StartScreenProvider::goToDashboardOrLogin() {
  try {
    AuthProvider* auth = currentAuthProvider();
    // The session is looked up anew, and a missing provider counts as signed out, which leads to
    // the login.
    const QString next = auth && auth->isSignedIn() ? RoutesEnum::dashboard : RoutesEnum::login;
    fireAndForget(NavigationService::instance().pushNamedAndRemoveUntil(next));
  } catch (const std::exception& error) {
    ToastOverlay::showMessage(QString::fromUtf8(error.what()));
  }
}

// Uses no member after its waits, so it needs no guard against the holder being destroyed
// meanwhile. The same holds for confirmWipeAppData().
QCoro::Task<void> StartScreenProvider::restartApp() {
  if (!co_await confirmClearingData(QStringLiteral("reiniciar_aplicacao"))) co_return;
  try {
    AuthProvider* auth = currentAuthProvider();
    if (!auth) throw std::runtime_error("AuthProvider");
    co_await auth->clearAllDataAndRestart();
    // The data is already cleared here, so if a new process cannot be started this one ends and
    // does not carry on with the old state.
    if (!ProcessControl::instance().restart()) ProcessControl::instance().exit(0);
  } catch (const std::exception& error) {
    qCDebug(lcStartup).noquote() << QStringLiteral("Erro ao reiniciar app: ") +
                                        QString::fromUtf8(error.what());
    // When clearing or restarting throws, the user lands on the login page and is not left on the
    // failed start.
    fireAndForget(NavigationService::instance().pushNamedAndRemoveUntil(RoutesEnum::login));
  }
}

QCoro::Task<void> StartScreenProvider::confirmWipeAppData() {
  if (!co_await confirmClearingData(QStringLiteral("limpar_dados_do_sistema"))) co_return;
  AuthProvider* auth = currentAuthProvider();
  // A missing session provider is reported the same way as a wipe that failed, and the application
  // keeps running.
  if (auth && auth->wipeAppDataDirectory()) {
    ToastOverlay::showMessage(Translations::tr(QStringLiteral("dados_do_sistema_limpos")),
                              ToastOverlayTypeEnum::ok);
    ProcessControl::instance().exit(0);
  } else {
    ToastOverlay::showMessage(Translations::tr(QStringLiteral("falha_ao_limpar_dados_do_sistema")),
                              ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
