#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <Qt>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

#include "models/maintenance_info.h"
#include "service/api/reply_file.h"
#include "utils/json.h"

namespace zunaro {

// How an alert was closed.
enum class AlertAnswer { Confirmed, Cancelled, Dismissed };

struct AlertOptions {
  QString title;                   // empty: the translation of "atencao"
  QString titleOk;                 // empty: the translation of "voltar"
  std::function<void()> okButton;  // runs after the dialog has closed
  std::optional<Qt::Alignment> textAlign;
  QString cancelText;  // with cancelFunction: a cancel button
  std::function<void()> cancelFunction;
  // The message is the application's own translated text: shown as HTML when
  // it looks like HTML. Text from the server or the user is always plain.
  bool ownText{false};
  // The confirm button deletes something: the focus starts on cancel.
  bool destructive{false};
};

// The kind of a toast; it decides the colour of the bar under the text.
enum class ToastOverlayTypeEnum { ok, warn, error };
enum class ToastPosition { top, center, bottom };

struct ToastOptions {
  std::optional<ToastOverlayTypeEnum> type;  // none: no bar
  // None: 7 seconds. Beyond the timer's range (about 24.8 days): until the
  // toast is replaced or swiped away.
  std::optional<std::chrono::milliseconds> duration;
  ToastPosition position{ToastPosition::top};
  std::function<void()> action;  // run on a tap, which then removes the toast
};

// How a route is opened: on top of the stack, or in place of all of it.
enum class RouteMode { push, replaceAll };

// Everything the layers below the screens ask of the user: toasts, alerts and
// confirmations, opening a route, the maintenance notice, the cash-register
// prompt, restarting the process. The screens implement it; tests use a
// recording fake with pre-set answers. Nothing here fails for its caller.
class Feedback {
 public:
  virtual ~Feedback() = default;

  // A short message over the main window; nothing without a context.
  virtual void toast(const QString& message, ToastOptions options = {}) = 0;
  void toast(const QString& message, ToastOverlayTypeEnum type) {
    ToastOptions options;
    options.type = type;
    toast(message, std::move(options));
  }

  // A window-modal alert; completes when it closes (Dismissed at once
  // without a context).
  [[nodiscard]] virtual QCoro::Task<AlertAnswer> alert(QString message,
                                                       AlertOptions options = {}) = 0;
  // An alert with a confirm and a cancel button.
  [[nodiscard]] QCoro::Task<AlertAnswer> confirm(QString message, QString okText,
                                                 QString cancelText, QString title = {},
                                                 bool destructive = false) {
    AlertOptions options;
    options.destructive = destructive;
    options.title = std::move(title);
    options.titleOk = std::move(okText);
    options.cancelText = std::move(cancelText);
    options.cancelFunction = [] {};
    return alert(std::move(message), std::move(options));
  }

  // The errors of a refused reply: its `data`.`errors` list under its
  // message, or a plain alert with its `message`. The default is the plain
  // alert of the reply's message.
  [[nodiscard]] virtual QCoro::Task<AlertAnswer> alertErrors(Json reply);

  // Saves a download's body where the user chooses in a save dialog that
  // proposes `name` (a spreadsheet export: "/" and ":" become "_", spaces
  // go), then announces the saved file. The file there is replaced only by
  // a whole copy. The saved path; none when cancelled or not written. The
  // default saves nothing.
  [[nodiscard]] virtual QCoro::Task<std::optional<QString>> saveFile(ReplyFile file, QString name);

  // Opens the named route ("" is the initial one) and completes with the
  // value it is closed with.
  [[nodiscard]] virtual QCoro::Task<QVariant> openRoute(QString name, QVariant arguments = {},
                                                        RouteMode mode = RouteMode::push) = 0;

  // Whether a window exists to show things in (the navigator's context).
  virtual bool hasContext() const = 0;

  // The maintenance dialog; completes when it closes. While one is open, a
  // second call completes at once.
  [[nodiscard]] virtual QCoro::Task<void> maintenanceNotice(MaintenanceInfo notice) = 0;
  // The "cash register required" alert; with mayOpenTill its confirm button
  // leads to the cash register. Completes when it closes; while one is open,
  // a second call completes at once.
  [[nodiscard]] virtual QCoro::Task<void> cashRegisterPrompt(bool mayOpenTill) = 0;

  // Starts a new instance of the program, then ends this one.
  virtual bool restartProcess() = 0;
  virtual void exitProcess(int code) = 0;
};

}  // namespace zunaro
