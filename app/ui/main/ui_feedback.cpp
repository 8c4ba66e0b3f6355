#include "main/ui_feedback.h"

#include "interface/process_control.h"
#include "routes/navigation_service.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/modal_maintenance.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {

UiFeedback::UiFeedback(NavigationService& navigation, ProcessControl& process)
    : navigation_(navigation), process_(process) {}

void UiFeedback::toast(const QString& message, ToastOptions options) {
  ToastOverlay::showMessage(message, std::move(options));
}

QCoro::Task<AlertAnswer> UiFeedback::alert(QString message, AlertOptions options) {
  return Alerts::showAlert(std::move(message), std::move(options));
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
  if (maintenanceOpen_) co_return;
  maintenanceOpen_ = true;
  // The feedback lives with the scope, longer than any dialog over it.
  QCoro::Task<int> shown = DialogService::instance().show(new ModalMaintenance(notice));
  co_await std::move(shown);
  maintenanceOpen_ = false;
}

QCoro::Task<void> UiFeedback::cashRegisterPrompt(bool mayOpenTill) {
  if (cashPromptOpen_) co_return;
  cashPromptOpen_ = true;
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
  cashPromptOpen_ = false;
  if (mayOpenTill && answer == AlertAnswer::Confirmed) {
    fireAndForget(navigation_.push(QStringLiteral("/cash-flow/register")));
  }
}

bool UiFeedback::restartProcess() {
  return process_.restart();
}

void UiFeedback::exitProcess(int code) {
  process_.exit(code);
}

}  // namespace zunaro
