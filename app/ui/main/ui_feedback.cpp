#include "main/ui_feedback.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "interface/process_control.h"
#include "models/cash_register.h"
#include "provider/cash_register_screen_provider.h"
#include "routes/navigation_service.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/files/downloader.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/modal_maintenance.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {
namespace {

constexpr const char* kTillRoute = "/cash-flow/register";

// The till in front of the dialogs that asked for it (the payment dialog,
// window-modal over the window the till opens in): they step aside while
// the till is up, and come back over the screen they were opened on once a
// shift is open, or when the user leaves the till without opening one.
QCoro::Task<void> openTillInFront(QPointer<NavigationService> navigation) {
  QList<QPointer<QDialog>> aside;
  for (QDialog* dialog : DialogService::instance().openDialogs()) {
    aside.append(dialog);
    dialog->hide();
  }
  const QString till = QString::fromLatin1(kTillRoute);
  const QString opening = QString::fromLatin1(CashRegisterScreenProvider::kOpenRoute);
  const QMetaObject::Connection opened = QObject::connect(
      navigation, &NavigationService::routeClosed, navigation,
      [navigation, till, opening](const QString& name, const QVariant& value) {
        if (name != opening || value.metaType() != QMetaType::fromType<CashRegister>()) return;
        // Once the opening screen is gone, the till it returned to closes too.
        QTimer::singleShot(0, navigation, [navigation, till] {
          if (navigation && navigation->currentRouteName() == till) navigation->pop();
        });
      });
  QCoro::Task<QVariant> shown = navigation->push(till);
  co_await std::move(shown);
  QObject::disconnect(opened);
  for (const QPointer<QDialog>& dialog : aside) {
    if (!dialog) continue;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
  }
}

}  // namespace

UiFeedback::UiFeedback(NavigationService& navigation, ProcessControl& process,
                       std::function<FileSelectorPlugin*()> files)
    : navigation_(navigation), process_(process), files_(std::move(files)) {}

UiFeedback::~UiFeedback() {
  state_->alive = false;
}

void UiFeedback::toast(const QString& message, ToastOptions options) {
  ToastOverlay::showMessage(message, std::move(options));
}

QCoro::Task<AlertAnswer> UiFeedback::alert(QString message, AlertOptions options) {
  return Alerts::showAlert(std::move(message), std::move(options));
}

QCoro::Task<AlertAnswer> UiFeedback::alertErrors(Json reply) {
  return Alerts::showAlertListError(std::move(reply));
}

QCoro::Task<std::optional<QString>> UiFeedback::saveFile(ReplyFile file, QString name) {
  FileAccess files;
  files.selector = files_ ? files_() : nullptr;
  files.feedback = this;
  return saveDownloadedFile(files, std::move(file), std::move(name));
}

QCoro::Task<QVariant> UiFeedback::openRoute(QString name, QVariant arguments, RouteMode mode) {
  if (mode == RouteMode::replaceAll) {
    return navigation_.pushNamedAndRemoveUntil(std::move(name), std::move(arguments));
  }
  return navigation_.push(std::move(name), std::move(arguments));
}

bool UiFeedback::hasContext() const {
  return navigation_.hasContext();
}

QCoro::Task<void> UiFeedback::maintenanceNotice(MaintenanceInfo notice) {
  const std::shared_ptr<State> state = state_;
  if (state->maintenanceOpen) co_return;
  state->maintenanceOpen = true;
  QCoro::Task<int> shown = DialogService::instance().show(new ModalMaintenance(notice));
  co_await std::move(shown);
  state->maintenanceOpen = false;
}

QCoro::Task<void> UiFeedback::cashRegisterPrompt(bool mayOpenTill) {
  const std::shared_ptr<State> state = state_;
  if (state->cashPromptOpen) co_return;
  state->cashPromptOpen = true;
  AlertOptions options;
  options.ownText = true;
  options.title = Translations::tr(QStringLiteral("caixa"));
  if (mayOpenTill) {
    options.titleOk = Translations::tr(QStringLiteral("abrir_caixa"));
    options.cancelText = Translations::tr(QStringLiteral("cancelar"));
    options.cancelFunction = [] {};
  }
  QCoro::Task<AlertAnswer> shown =
      Alerts::showAlert(Translations::tr(QStringLiteral("cash_register_required")), options);
  const AlertAnswer answer = co_await std::move(shown);
  state->cashPromptOpen = false;
  if (state->alive && mayOpenTill && answer == AlertAnswer::Confirmed) {
    fireAndForget(openTillInFront(&navigation_));
  }
}

bool UiFeedback::restartProcess() {
  return process_.restart();
}

void UiFeedback::exitProcess(int code) {
  process_.exit(code);
}

}  // namespace zunaro
