#pragma once

#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "utils/json.h"

class QWidget;

namespace zunaro {

class AuthProvider;
class AuthSession;
class ThemeProvider;
class FileSelectorPlugin;
class UrlLauncherPlugin;

// What the online-menu card works with, given by whoever opens it.
struct MenuCardDeps {
  const AuthProvider* session{};  // the company's name, slug and menu link
  const ThemeProvider* theme{};   // the brand colour of the poster
  Feedback* feedback{};           // the save's toasts
  UrlLauncherPlugin* launcher{};  // opens the link
  FileSelectorPlugin* files{};    // asks where the card's picture goes
};

// The modal alerts and the one-call actions every screen uses. Nothing here
// fails for its caller: problems end in a toast or a console line.
class Alerts {
 public:
  // A window-modal alert over the current context; completes when it closes
  // (Dismissed at once when there is no context). The task may be dropped.
  static QCoro::Task<AlertAnswer> showAlert(QString message, AlertOptions options = {});

  // The errors of a failed reply: its `data`.`errors` list under its message,
  // or a plain alert with its `message`.
  static QCoro::Task<AlertAnswer> showAlertListError(Json reply);

  // Whether one of our own texts is HTML (a known tag after "<").
  static bool isHtmlContent(const QString& text);

  // The online-menu QR card in a dialog over the context, for the link (the
  // signed-in company's menu link when absent) and, on a table's card, the
  // table's name. A context no longer on screen gets an error toast instead.
  // Completes when the card closes.
  static QCoro::Task<void> alertMenuOnline(QWidget* context, MenuCardDeps deps,
                                           std::optional<QString> link = {},
                                           std::optional<QString> tableName = {});

  // Copies the text and confirms with a toast.
  static void copyToClipBoard(const QString& text);

  // Opens the support chat with the session's company, user and version
  // (none: empty fields) through the launcher.
  static QCoro::Task<void> openWhatsAppSupport(const AuthSession* session,
                                               UrlLauncherPlugin* launcher);
  // Opens the click-to-chat address for the support number with the message.
  static QCoro::Task<void> launchWhatsApp(UrlLauncherPlugin* launcher, QString message);
  // The click-to-chat address: base, "/", the phone's digits, "?text=" and
  // the message encoded as a URL component.
  static QUrl whatsAppUrl(const QString& base, const QString& phone, const QString& message);
  // The support settings (deployment settings; the environment variables
  // ZUNARO_SUPPORT_PHONE and ZUNARO_SUPPORT_CHAT_URL win).
  static QString supportPhone();
  static QString supportChatAddress();

  // Opens an address taken from server or user data through the launcher,
  // only when it is http or https; anything else (or no launcher) gets an
  // error toast.
  static bool openExternalLink(UrlLauncherPlugin* launcher, const QUrl& url);
};

}  // namespace zunaro
