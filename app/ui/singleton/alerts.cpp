/*
 * Shows alerts, error lists and the menu's QR card, copies text to the clipboard, and opens
 * outside links and the support chat. The dialog paths fill in their content first, then hand the
 * dialog to DialogService and suspend until it closes. For alerts, showDialog() turns the way the
 * dialog closed into an AlertAnswer and runs the matching callback. Most failures end in a log
 * line, a toast or an alert, not in an exception for the caller.
 */
#include "singleton/alerts.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

#include "interface/platform_plugins.h"
#include "pages/online_menu/generate_qr_code_menu_widget.h"
#include "provider/auth_provider.h"
#include "provider/auth_session.h"
#include "provider/theme_provider.h"
#include "routes/navigation_service.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/files/file_utils.h"
#include "utils/logging/log_categories.h"
#include "utils/pattern_mask_formatter.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/toast_overlay.h"
#include "zunaro/support_settings.h"
#include "zunaro/version.h"

namespace zunaro {
namespace {

// Reads the environment on each call. A variable that is unset and one set to nothing both give an
// empty array, so both take the fallback.
QString settingOr(const char* variable, const char* fallback) {
  const QByteArray value = qgetenv(variable);
  return value.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(value);
}

// Takes the dialog. The content is built by the caller: g++ 12 mishandles
// aggregates of Qt strings passed by value into coroutines.
QCoro::Task<AlertAnswer> showDialog(AlertDialog* dialog, std::function<void()> onOk,
                                    std::function<void()> onCancel) {
  // The dialog may be deleted before the wait ends, and the QPointer then turns null. Only the
  // result code is left in that case: Accepted still means Confirm, but a press on cancel can't be
  // told from a plain close, so it is answered as Dismissed and onCancel does not run.
  QPointer<AlertDialog> watched(dialog);
  QCoro::Task<int> shown = DialogService::instance().show(dialog);
  const int code = co_await std::move(shown);
  const AlertDialog::Closed closed =
      watched
          ? watched->closedBy()
          : (code == QDialog::Accepted ? AlertDialog::Closed::Confirm : AlertDialog::Closed::None);
  if (closed == AlertDialog::Closed::Confirm) {
    // The callback runs before the answer is returned, so a caller awaiting the answer resumes
    // after its effects.
    if (onOk) onOk();
    co_return AlertAnswer::Confirmed;
  }
  if (closed == AlertDialog::Closed::Cancel) {
    if (onCancel) onCancel();
    co_return AlertAnswer::Cancelled;
  }
  co_return AlertAnswer::Dismissed;
}

// Gives alertMenuOnline(), which is not a coroutine, a finished task to return when no dialog
// opens.
QCoro::Task<void> nothing() {
  co_return;
}

// Where the QR card's picture goes: the host's save dialog offering PNG;
// empty when cancelled.
QCoro::Task<QString> askQrCardPath(FileAccess files, QString suggested) {
  FileDialogOptions options;
  options.title = Translations::tr("salvar");
  options.suggestedName = suggested;
  options.nameFilters = {QStringLiteral("PNG (*.png)")};
  QCoro::Task<std::optional<QString>> asking = FileUtils::askForFile(files, true, options);
  const std::optional<QString> chosen = co_await std::move(asking);
  co_return chosen.value_or(QString());
}

QCoro::Task<void> awaitClosed(QDialog* dialog) {
  QCoro::Task<int> shown = DialogService::instance().show(dialog);
  co_await std::move(shown);
}

}  // namespace

bool Alerts::isHtmlContent(const QString& text) {
  // Looks for an opening tag from the list, followed by ">" or white space. "<b>" and "<P class"
  // match; "</p>", "<br/>" and "<img>" do not, so a text holding just those counts as plain.
  static const QRegularExpression pattern(
      QStringLiteral(R"(<\s*(p|div|span|h[1-6]|ul|ol|li|br|strong|em|b|i|u|a|code|pre)[>\s])"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern.match(text).hasMatch();
}

QCoro::Task<AlertAnswer> Alerts::showAlert(QString message, AlertOptions options) {
  try {
    AlertDialog::Content content;
    content.title =
        options.title.isEmpty() ? Translations::tr(QStringLiteral("atencao")) : options.title;
    content.message = message;
    // Markup is rendered only when the caller marks the text as its own and a known tag is found.
    // Otherwise tags appear as literal characters.
    content.format = options.ownText && isHtmlContent(message) ? AlertDialog::Format::Html
                                                               : AlertDialog::Format::Plain;
    content.textAlign = options.textAlign;
    content.confirmText =
        options.titleOk.isEmpty() ? Translations::tr(QStringLiteral("voltar")) : options.titleOk;
    // Needs both the label and the function; a label alone is ignored. The test has to come before
    // cancelFunction is moved into showDialog() below.
    if (!options.cancelText.isEmpty() && options.cancelFunction) {
      content.cancelText = options.cancelText;
    }
    content.barrierDismissible = true;
    content.destructive = options.destructive;
    // Checked before the dialog is allocated. Neither callback runs on this path, and the message
    // goes only to the log.
    if (!NavigationService::currentContextExists()) {
      qCDebug(lcUi).noquote() << "Alerta sem contexto:" << message;
      co_return AlertAnswer::Dismissed;
    }
    QCoro::Task<AlertAnswer> shown = showDialog(
        new AlertDialog(content), std::move(options.okButton), std::move(options.cancelFunction));
    co_return co_await std::move(shown);
  } catch (const std::exception& error) {
    // An exception thrown by okButton or cancelFunction also arrives here through the awaited
    // task, so the caller then gets Dismissed although a button was pressed.
    qCDebug(lcUi).noquote() << "Erro ao mostrar alerta:" << error.what();
  }
  co_return AlertAnswer::Dismissed;
}

QCoro::Task<AlertAnswer> Alerts::showAlertListError(Json reply) {
  try {
    const Json& data = Convert::valueAt(reply, "data");
    const Json& errors = Convert::valueAt(data, "errors");
    // An empty errors array also takes this branch and gives a dialog with the message alone. For
    // data with errors ["A", "B"] and message "M", the dialog lists A and B along with M.
    if (data.is_object() && errors.is_array()) {
      AlertDialog::Content content;
      content.title = Translations::tr(QStringLiteral("atencao"));
      for (const Json& error : errors.as_array()) content.errors.append(Convert::textForm(error));
      const Json& dataMessage = Convert::valueAt(data, "message");
      // The message inside data wins; the one at the top of the reply is used only when that is
      // null.
      content.message = dataMessage.is_null()
                            ? Convert::toStringOrEmpty(Convert::valueAt(reply, "message"))
                            : Convert::textForm(dataMessage);
      content.confirmText = QStringLiteral("Voltar");
      if (!NavigationService::currentContextExists()) co_return AlertAnswer::Dismissed;
      QCoro::Task<AlertAnswer> shown = showDialog(new AlertDialog(content), {}, {});
      co_return co_await std::move(shown);
    }
    const Json& message = Convert::valueAt(reply, "message");
    // A number or an object as message is logged and no dialog opens. A null message goes on and
    // gets the general failure text below.
    if (!message.is_null() && !message.is_string()) {
      qCDebug(lcUi).noquote() << "Mensagem de erro que não é texto:" << Convert::textForm(message);
      co_return AlertAnswer::Dismissed;
    }
    AlertOptions options;
    options.title = QStringLiteral("Atenção");
    const QString text = message.is_null() ? QStringLiteral("Falha ao executar operação")
                                           : Convert::textForm(message);
    QCoro::Task<AlertAnswer> shown = showAlert(text, std::move(options));
    co_return co_await std::move(shown);
  } catch (const std::exception& error) {
    qCDebug(lcUi).noquote() << "Erro ao mostrar erros:" << error.what();
  }
  co_return AlertAnswer::Dismissed;
}

// Runs as a plain function: the checks and the building finish before it returns, and the returned
// task covers the showing and the wait. The catch below therefore handles errors from building,
// while one raised inside awaitClosed() stays in the task for whoever awaits it.
QCoro::Task<void> Alerts::alertMenuOnline(QWidget* context, MenuCardDeps deps,
                                          std::optional<QString> link,
                                          std::optional<QString> tableName) {
  // A context that is gone or no longer shown is one the user left.
  if (!context || !context->window() || !context->window()->isVisible()) {
    ToastOverlay::showMessage(Translations::tr(QStringLiteral("falha_ao_executar_operacao")),
                              ToastOverlayTypeEnum::error);
    return nothing();
  }
  try {
    GenerateQrCodeMenuWidget::Options options;
    const AuthProvider* auth = deps.session;
    // A session is optional when the caller passes a link; the card then simply goes without
    // company name, slug and logo.
    if (auth) {
      const Company& company = auth->user().company;
      options.companyName = company.name;
      options.slug = company.slug;
      options.logoUrl = company.logoThumb.value_or(QString());
    }
    if (link) {
      options.link = *link;
    } else {
      // With neither link nor session there is nothing to encode. The catch below shows this text
      // as a toast, and no dialog has been created yet.
      if (!auth) throw std::runtime_error("Nenhuma sessão para o link do cardápio");
      options.link = auth->user().company.menuLink();
    }
    options.tableName = std::move(tableName);
    if (deps.theme) options.primary = deps.theme->primaryColor();
    options.launcher = deps.launcher;
    const auto [dialog, layout] =
        makeKitDialog(nullptr, {.objectName = QStringLiteral("menuQrDialog"), .size = {500, 700}});
    // The holder lives as long as the dialog.
    FileAccess files;
    files.selector = deps.files;
    files.feedback = deps.feedback;
    // The lambda copies files because the local is gone by the time the user saves the picture.
    auto* holder = new GenerateQrCodeMenuWidgetProvider(
        deps.feedback, [files](QString suggested) { return askQrCardPath(files, suggested); },
        dialog);
    auto* card = new GenerateQrCodeMenuWidget(std::move(options), holder, dialog->card());
    // The card needs the holder in its constructor, and the holder needs the card's capture, so
    // the capture can only be handed over once both exist.
    holder->setCapture(card->posterCapture());
    layout->addWidget(card);
    // Rejecting the dialog is what lets the wait in awaitClosed() end when the card asks to close.
    QObject::connect(card, &GenerateQrCodeMenuWidget::closeRequested, dialog, &QDialog::reject);
    return awaitClosed(dialog);
  } catch (const std::exception& error) {
    ToastOverlay::showMessage(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  return nothing();
}

void Alerts::copyToClipBoard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) {
    ToastOverlay::showMessage(QStringLiteral("Área de transferência indisponível"));
    return;
  }
  clipboard->setText(text);
  ToastOverlay::showMessage(Translations::tr(QStringLiteral("texto_copiado_area_transferencia")),
                            ToastOverlayTypeEnum::ok);
}

QString Alerts::supportPhone() {
  return settingOr("ZUNARO_SUPPORT_PHONE", deployment::kSupportPhone);
}

QString Alerts::supportChatAddress() {
  return settingOr("ZUNARO_SUPPORT_CHAT_URL", deployment::kSupportChatUrl);
}

QUrl Alerts::whatsAppUrl(const QString& base, const QString& phone, const QString& message) {
  // Trailing slashes of the base are all cut and one is put back, so a base with none, one or two
  // gives the same address. The message is percent-encoded, "a b&c" becoming "a%20b%26c", so an
  // "&" in it can't start another query parameter. Strict parsing makes a malformed base an
  // invalid URL instead of a repaired one, and launchWhatsApp() tests for that.
  const QString digits = PatternMaskFormatter::digitsOf(phone);
  QString address = base;
  while (address.endsWith(QLatin1Char('/'))) address.chop(1);
  address += QLatin1Char('/') + digits + QStringLiteral("?text=") +
             QString::fromLatin1(QUrl::toPercentEncoding(message));
  return QUrl(address, QUrl::StrictMode);
}

QCoro::Task<void> Alerts::openWhatsAppSupport(const AuthSession* session,
                                              UrlLauncherPlugin* launcher) {
  try {
    // Without a session the message is still sent, with a default summary and the version built
    // into the program.
    const SessionSummary who = session ? session->summary() : SessionSummary{};
    const QString appVersion =
        session ? session->appVersion() : QString::fromLatin1(version::kVersion);
    const QString message =
        QStringLiteral("Olá, preciso de suporte para minha empresa \n\nEmpresa: ") +
        QString::number(who.companyId) + QStringLiteral(" - ") + who.companyName +
        QStringLiteral("\nUsuário: ") + QString::number(who.userId) + QStringLiteral(" - ") +
        who.userName + QStringLiteral("\nSistema: Windows\nVersão: ") + appVersion;
    QCoro::Task<void> launched = launchWhatsApp(launcher, message);
    co_await std::move(launched);
  } catch (const std::exception& error) {
    ToastOverlay::showMessage(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> Alerts::launchWhatsApp(UrlLauncherPlugin* launcher, QString message) {
  const QUrl url = whatsAppUrl(supportChatAddress(), supportPhone(), message);
  // With a base that has no path of its own, a phone without digits leaves just "/", of size 1,
  // while "/123" has size 4.
  const bool digitsPresent = url.path().size() > 1;
  // The launch comes last in the condition, so it is tried only with a launcher and a usable URL.
  // A false result from it shows the same alert as a failed check.
  if (!launcher || !digitsPresent || !url.isValid() || !launcher->launch(url)) {
    AlertOptions options;
    options.ownText = true;
    QCoro::Task<AlertAnswer> shown =
        showAlert(Translations::tr(QStringLiteral("erro_iniciar_whatsapp")), std::move(options));
    co_await std::move(shown);
  }
}

bool Alerts::openExternalLink(UrlLauncherPlugin* launcher, const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  // Other schemes, such as file or mailto, and addresses without a host are refused before the
  // launcher is called. A false return means the user has already seen the error toast, so callers
  // need not show another.
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty() || !launcher || !launcher->launch(url)) {
    ToastOverlay::showMessage(Translations::tr(QStringLiteral("falha_ao_executar_operacao")),
                              ToastOverlayTypeEnum::error);
    return false;
  }
  return true;
}

}  // namespace zunaro
