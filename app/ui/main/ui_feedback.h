#pragma once

#include <functional>
#include <memory>

#include "feedback/feedback.h"

class QDialog;

namespace zunaro {

class FileSelectorPlugin;
class NavigationService;
class ProcessControl;

// The screens' answer to what the lower layers ask of the user: toasts on
// the toast overlay, alerts through Alerts, routes through the navigator,
// the maintenance dialog and the cash-register alert (one of each at a time;
// the alert's "abrir_caixa" shows the till in front of the open dialogs and
// brings them back once a shift is open), and the process control.
class UiFeedback : public Feedback {
 public:
  // `files` gives the host's file dialogs when a download is saved (none:
  // nothing is saved, as if cancelled).
  UiFeedback(NavigationService& navigation, ProcessControl& process,
             std::function<FileSelectorPlugin*()> files = {});
  ~UiFeedback() override;
  UiFeedback(const UiFeedback&) = delete;
  UiFeedback& operator=(const UiFeedback&) = delete;

  void toast(const QString& message, ToastOptions options = {}) override;
  using Feedback::toast;
  QCoro::Task<AlertAnswer> alert(QString message, AlertOptions options = {}) override;
  QCoro::Task<AlertAnswer> alertErrors(Json reply) override;
  // saveDownloadedFile: the save dialog filtered to spreadsheets, then the
  // toast "Arquivo salvo com sucesso: <path written>".
  QCoro::Task<std::optional<QString>> saveFile(ReplyFile file, QString name) override;
  QCoro::Task<QVariant> openRoute(QString name, QVariant arguments = {},
                                  RouteMode mode = RouteMode::push) override;
  bool hasContext() const override;
  QCoro::Task<void> maintenanceNotice(MaintenanceInfo notice) override;
  QCoro::Task<void> cashRegisterPrompt(bool mayOpenTill) override;
  bool restartProcess() override;
  void exitProcess(int code) override;

 private:
  NavigationService& navigation_;
  ProcessControl& process_;
  std::function<FileSelectorPlugin*()> files_;
  // Shared with the dialog tasks: a dialog may close after the scope (and
  // this feedback) went, and its task must then touch nothing of ours.
  struct State {
    bool alive{true};
    bool maintenanceOpen{false};
    bool cashPromptOpen{false};
  };
  std::shared_ptr<State> state_{std::make_shared<State>()};
};

}  // namespace zunaro
