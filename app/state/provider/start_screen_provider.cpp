/*
 * Carries the application from launch to its first working page. The constructor only schedules
 * init(), which awaits the services one after another and ends by replacing all routes with the
 * update, company registration, dashboard or login page. An exception on the way goes to fail(),
 * which leaves the text in errorMessage_. The recovery actions, restartApp() and
 * confirmWipeAppData(), share one question and take the pointers they need before asking it.
 */
#include "provider/start_screen_provider.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/update_provider.h"
#include "routes/routes_enum.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"

namespace zunaro {

// Without a context the sequence is never scheduled and only the error text is set. The timer has
// this object as its context, so a holder destroyed before the event loop gets to it does not
// start init().
StartScreenProvider::StartScreenProvider(AppScope& scope, QObject* parent)
    : NotifierDefault(scope.find<Feedback>(), parent), scope_(scope) {
  try {
    if (!hasContext()) {
      errorMessage_ = Translations::tr(QStringLiteral("contexto_nao_identificado"));
      notifyListeners();
      return;
    }
    authProvider_ = sessionAuth();
    // After the first frame, so the screen is up while the sequence runs.
    QTimer::singleShot(0, this, [this] { fireAndForget(init()); });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()));
  }
}

bool StartScreenProvider::hasContext() const {
  return feedback() && feedback()->hasContext();
}

AuthProvider* StartScreenProvider::sessionAuth() const {
  return scope_.authProvider();
}

void StartScreenProvider::toast(const QString& message, ToastOptions options) {
  if (Feedback* out = feedback()) out->toast(message, std::move(options));
}

// Both recovery actions ask the same question; only the confirm button's
// text differs.
QCoro::Task<bool> StartScreenProvider::confirmClearingData(QString confirmKey) {
  Feedback* out = feedback();
  // With no way to ask, the answer counts as a no, so nothing is erased without a confirmation.
  if (!out) co_return false;
  // Nothing of the holder is read after the answer.
  AlertOptions options;
  options.titleOk = Translations::tr(confirmKey);
  options.cancelText = Translations::tr(QStringLiteral("cancelar"));
  options.cancelFunction = [] {};
  options.ownText = true;
  // Every local setting is erased for good.
  options.destructive = true;
  const AlertAnswer answer = co_await out->alert(
      Translations::tr(QStringLiteral("confirmar_limpar_dados_do_sistema")), options);
  co_return answer == AlertAnswer::Confirmed;
}

StartScreenProvider::~StartScreenProvider() = default;

QString StartScreenProvider::failureText(const QString& error) {
  return failureText(error, Translations::tr(QStringLiteral("erro_ao_inicializar_aplicacao")));
}

// The template is taken by value because replace changes it in place. A template without "#" comes
// back unchanged, and the error is then not in the text.
QString StartScreenProvider::failureText(const QString& error, QString translated) {
  // Only the template's own "#" are placeholders: replace does not look
  // into the text it puts in, so the error goes in as is.
  return translated.replace(u'#', error);
}

void StartScreenProvider::fail(const QString& text) {
  // Written directly, not through setWaitingForServer, so that listeners are told once, with the
  // flag and the error text both in place.
  waitingForServer_ = false;
  errorMessage_ = failureText(text);
  notifyListeners();
}

void StartScreenProvider::setWaitingForServer(bool waiting) {
  if (waitingForServer_ == waiting) return;
  waitingForServer_ = waiting;
  notifyListeners();
}

// Asking has a side effect: an optional update is marked as handled on the first call that returns
// true, so the next call returns false. A mandatory update is tested before that mark and is
// offered on every call.
bool StartScreenProvider::checkUpdate() {
  if (!hasContext()) return false;
  UpdateProvider& update = scope_.get<UpdateProvider>();
  if (!update.updateAvailable()) return false;
  if (update.latestVersion().mandatory) return true;
  if (!update.updatePromptHandled()) {
    update.setUpdatePromptHandled(true);
    return true;
  }
  return false;
}

QCoro::Task<void> StartScreenProvider::init() {
  QPointer<StartScreenProvider> self(this);
  try {
    AppScope& scope = scope_;
    // The constructor may have found no provider yet, so it is looked up once more. If it is still
    // missing, the exception below ends in fail().
    AuthProvider* auth = authProvider_ ? authProvider_ : sessionAuth();
    if (!auth) throw std::runtime_error("AuthProvider");
    co_await scope.get<ConfigurationsSingleton>().initializeShared();
    // The holder may be destroyed during any of these waits, so self is tested after each one
    // before a member is used again.
    if (!self) co_return;
    co_await auth->init();
    if (!self) co_return;
    scope.get<Api>().initialize();
    setWaitingForServer(true);
    if (auth->isSignedIn()) {
      co_await auth->refreshToken();
      if (!self) co_return;
    }
    UpdateProvider& update = scope.get<UpdateProvider>();
    // A prompt already handled saves the request to the server. The checkUpdate() further down
    // still runs, so a mandatory update the holder already knows of is offered all the same.
    if (!update.updatePromptHandled()) {
      co_await update.checkUpdate();
      if (!self) co_return;
    }
    setWaitingForServer(false);
    if (checkUpdate()) {
      // A visible update ends the sequence on its own page. A silent one shows only its toast, and
      // the start goes on to the pages below.
      if (!update.latestVersion().isSilent) {
        if (Feedback* out = feedback()) {
          fireAndForget(out->openRoute(RoutesEnum::update, {}, RouteMode::replaceAll));
        }
        co_return;
      }
      update.showSilentUpdateToast();
    }
    // Date formatting data and the alert look are loaded with the
    // translations and the theme: nothing to wait for here.
    if (auth->isSignedIn() && auth->user().companyId == 0) {
      if (Feedback* out = feedback()) {
        fireAndForget(out->openRoute(RoutesEnum::companyRegistration, {}, RouteMode::replaceAll));
      }
      co_return;
    }
    goToDashboardOrLogin();
  } catch (const std::exception& error) {
    if (!self) co_return;
    fail(QString::fromUtf8(error.what()));
  }
}

void StartScreenProvider::goToDashboardOrLogin() {
  try {
    // The session is read at the moment of the choice; a missing provider counts as signed out and
    // leads to the login.
    AuthProvider* auth = sessionAuth();
    const QString next = auth && auth->isSignedIn() ? RoutesEnum::dashboard : RoutesEnum::login;
    if (Feedback* out = feedback()) fireAndForget(out->openRoute(next, {}, RouteMode::replaceAll));
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()));
  }
}

QCoro::Task<void> StartScreenProvider::restartApp() {
  // The screen may be gone once the question is answered: what the action
  // uses is taken now.
  AuthProvider* auth = sessionAuth();
  Feedback* out = feedback();
  if (!co_await confirmClearingData(QStringLiteral("reiniciar_aplicacao"))) co_return;
  try {
    if (!auth) throw std::runtime_error("AuthProvider");
    co_await auth->clearAllDataAndRestart();
    // The explicit exit runs only when restartProcess() returns false.
    if (out && !out->restartProcess()) out->exitProcess(0);
  } catch (const std::exception& error) {
    qCDebug(lcStartup).noquote() << QStringLiteral("Erro ao reiniciar app: ") +
                                        QString::fromUtf8(error.what());
    // Goes through the pointer taken before the question, because this holder may no longer exist.
    if (out) fireAndForget(out->openRoute(RoutesEnum::login, {}, RouteMode::replaceAll));
  }
}

QCoro::Task<void> StartScreenProvider::confirmWipeAppData() {
  AuthProvider* auth = sessionAuth();
  Feedback* out = feedback();
  if (!co_await confirmClearingData(QStringLiteral("limpar_dados_do_sistema"))) co_return;
  if (!out) co_return;
  // A missing provider is reported like a failed wipe, and the application keeps running. Only a
  // successful wipe ends the process.
  if (auth && auth->wipeAppDataDirectory()) {
    out->toast(Translations::tr(QStringLiteral("dados_do_sistema_limpos")),
               ToastOverlayTypeEnum::ok);
    out->exitProcess(0);
  } else {
    out->toast(Translations::tr(QStringLiteral("falha_ao_limpar_dados_do_sistema")),
               ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
