/*
 * Starts a WhatsApp chat with an order's client, either empty or filled with the order's text, and
 * builds the small modal that offers both. The two static operations do the work and need no
 * dialog; the buttons copy what they need, close the dialog and call them. Both go through
 * launchChat, which signals failure by throwing, and both catch that and pass it to reportFailure,
 * so a failed launch doesn't reach the caller. An order without a client ends either operation
 * silently.
 */
#include "widgets/clients/client_modal_send_message.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <stdexcept>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "translations/translations.h"
#include "utils/chat_links.h"
#include "utils/logging/log_categories.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// The click-to-chat link when the launcher can open it, else the send
// address; throws when neither was taken.
void launchChat(UrlLauncherPlugin* launcher, const Client& client,
                const std::optional<QString>& text) {
  if (launcher == nullptr) throw std::runtime_error("nenhum aplicativo abre o link");
  const QUrl shortLink = ChatLinks::shortLink(client.countryCode, client.phone, text);
  // A launch that fails after canLaunch said yes does not return: control falls through and the
  // second address is still tried.
  if (shortLink.isValid() && launcher->canLaunch(shortLink)) {
    if (launcher->launch(shortLink)) return;
  }
  const QUrl apiLink = ChatLinks::apiLink(client.countryCode, client.phone, text);
  // This address is tried without asking canLaunch first; an invalid one is not handed to the
  // launcher at all.
  if (!apiLink.isValid() || !launcher->launch(apiLink)) {
    throw std::runtime_error("nenhum aplicativo abre o link");
  }
}

// The error's own text goes to the log alone; the user sees one fixed translated message whichever
// operation failed. The feedback may be null, and then the log line is the whole report.
void reportFailure(Feedback* feedback, const char* prefix, const QString& error) {
  qCWarning(lcUi).noquote() << QString::fromUtf8(prefix) + error;
  if (feedback != nullptr) {
    feedback->toast(Translations::tr("erro_iniciar_whatsapp"), ToastOverlayTypeEnum::error);
  }
}

}  // namespace

void ClientModalSendMessage::openWhatsAppChat(const Order& order, UrlLauncherPlugin* launcher,
                                              Feedback* feedback) {
  if (!order.client) return;
  try {
    launchChat(launcher, *order.client, std::nullopt);
  } catch (const std::exception& error) {
    reportFailure(feedback, "Erro ao abrir WhatsApp: ", QString::fromUtf8(error.what()));
  }
}

void ClientModalSendMessage::sendOrderDetails(const Order& order, UrlLauncherPlugin* launcher,
                                              Feedback* feedback,
                                              const std::function<QString()>& receiptText) {
  if (!order.client) return;
  try {
    // Called inside the try, so a standard exception from the receipt function is reported like a
    // failed launch. Without a function the text is an empty QString, still passed as a set
    // optional, unlike the nullopt of openWhatsAppChat.
    const QString text = receiptText ? receiptText() : QString();
    launchChat(launcher, *order.client, text);
  } catch (const std::exception& error) {
    reportFailure(feedback, "Erro ao enviar detalhes do pedido: ", QString::fromUtf8(error.what()));
  }
}

ClientModalSendMessage::ClientModalSendMessage(Order order, UrlLauncherPlugin* launcher,
                                               Feedback* feedback,
                                               std::function<QString()> receiptText,
                                               QWidget* parent)
    : KitDialog(parent),
      order_(std::move(order)),
      launcher_(launcher),
      feedback_(feedback),
      receiptText_(std::move(receiptText)) {
  setObjectName(QStringLiteral("clientModalSendMessage"));
  // Qt deletes the dialog once it closes, so it must be created with new and its pointer not used
  // past closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setBarrierDismissible(true);
  QFrame* card = this->card();
  card->setMinimumWidth(460);
  card->setMaximumWidth(560);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 12, 24, 24);
  column->setSpacing(12);

  auto* top = new QHBoxLayout;
  top->addStretch(1);
  close_ = new QToolButton(card);
  close_->setObjectName(QStringLiteral("closeChat"));
  close_->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("close")), 22,
                                            QColor::fromRgba(0xFF232323), devicePixelRatioF())));
  close_->setIconSize(QSize(22, 22));
  close_->setStyleSheet(QStringLiteral("QToolButton{border:none;}"));
  close_->setToolTip(Translations::tr("fechar"));
  connect(close_, &QToolButton::clicked, this, &QDialog::reject);
  top->addWidget(close_);
  column->addLayout(top);

  QLabel* title = form::text(Translations::tr("enviar_mensagem_whatsapp"), 20, 700,
                             QColor::fromRgba(0xFF232323), card);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  QLabel* explanation = form::text(Translations::tr("descricao_enviar_mensagem_whatsapp"), 14, 400,
                                   QColor::fromRgba(0xFF5A5A5A), card);
  explanation->setAlignment(Qt::AlignCenter);
  column->addWidget(explanation);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  chat_ = form::button(Translations::tr("abrir_conversa"), form::ButtonKind::filled, card);
  chat_->setObjectName(QStringLiteral("openChat"));
  // Appended, because setStyleSheet replaces the whole sheet: the kit's other rules stay and,
  // between equal selectors, the later colours win.
  chat_->setStyleSheet(chat_->styleSheet() +
                       QStringLiteral("QPushButton{background:#25D366;border-color:#25D366;}"));
  details_ =
      form::button(Translations::tr("enviar_detalhes_pedido"), form::ButtonKind::filled, card);
  details_->setObjectName(QStringLiteral("sendDetails"));
  buttons->addWidget(chat_, 1);
  buttons->addWidget(details_, 1);
  column->addLayout(buttons);

  // Each button closes the dialog first; what it starts no longer needs it.
  connect(chat_, &QPushButton::clicked, this, [this] {
    // Copied to locals because accept() closes a dialog that deletes itself; after it the lambda
    // must not touch a member.
    const Order order = order_;
    UrlLauncherPlugin* launcher = launcher_;
    Feedback* feedback = feedback_;
    accept();
    openWhatsAppChat(order, launcher, feedback);
  });
  connect(details_, &QPushButton::clicked, this, [this] {
    const Order order = order_;
    UrlLauncherPlugin* launcher = launcher_;
    Feedback* feedback = feedback_;
    // The function is copied, not its result: the receipt text is made after the dialog has
    // closed.
    const std::function<QString()> text = receiptText_;
    accept();
    sendOrderDetails(order, launcher, feedback, text);
  });
}

}  // namespace zunaro
