#include "pages/dashboard/side_menu_dialogs.h"

#include "provider/auth_provider.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/toast_overlay.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace zunaro {

namespace {

QLabel* dialogLabel(const QString& text, double size, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(kit::font(size, weight));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: #232323; background: transparent;"));
  return label;
}

ButtonApp* dialogButton(const QString& text, std::function<void()> onPressed, QWidget* parent) {
  ButtonApp::Options options;
  options.text = text;
  options.onPressed = std::move(onPressed);
  return new ButtonApp(std::move(options), parent);
}

QWidget* windowOf(QWidget* context) {
  return context ? context->window() : nullptr;
}

}  // namespace

void alertBalance(QWidget* context, const CashFundPopupDeps& deps) {
  try {
    CashFlowBalanceWidget::open(windowOf(context), deps);
  } catch (const std::exception& error) {
    // A toast without a type.
    ToastOverlay::showMessage(QString::fromUtf8(error.what()));
  }
}

void shareDeliveryLinkModal(const MenuCardDeps& card, QWidget* context) {
  try {
    const AuthProvider* auth = card.session;
    if (auth == nullptr || !auth->isSignedIn()) {
      throw std::runtime_error("Nenhuma sessão para o link do delivery");
    }
    const QString link = auth->user().company.delievryLink();
    auto* dialog = new KitDialog(windowOf(context));
    dialog->setObjectName(QStringLiteral("deliveryLinkDialog"));
    dialog->setBarrierDismissible(true);
    auto* layout = new QVBoxLayout(dialog->card());
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(16);
    layout->addWidget(
        dialogLabel(Translations::tr(QStringLiteral("linkDelivery")), 22, 600, dialog->card()));
    QLabel* address = dialogLabel(link, 15, 400, dialog->card());
    address->setObjectName(QStringLiteral("deliveryLink"));
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(address);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(dialogButton(
        Translations::tr(QStringLiteral("copiar")), [link] { Alerts::copyToClipBoard(link); },
        dialog->card()));
    QPointer<QWidget> from(context);
    buttons->addWidget(dialogButton(
        QStringLiteral("QR Code"),
        [link, from, card] {
          if (from) fireAndForget(Alerts::alertMenuOnline(from, card, link));
        },
        dialog->card()));
    QPointer<QDialog> guard(dialog);
    buttons->addWidget(dialogButton(
        Translations::tr(QStringLiteral("fechar")),
        [guard] {
          if (guard) guard->done(QDialog::Rejected);
        },
        dialog->card()));
    layout->addLayout(buttons);
    dialog->card()->setMinimumWidth(420);
    fireAndForget(DialogService::instance().show(dialog));
  } catch (const std::exception& error) {
    ToastOverlay::showMessage(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
