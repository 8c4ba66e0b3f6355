/*
 * Opens two dialogs for the side menu: the cash balance and the sharing of the delivery link. Both
 * attach to the window of the widget passed in and turn exceptions into toasts, so callers need no
 * handling of their own. The share dialog is built here piece by piece and shown without waiting
 * for it to close. Its handlers therefore outlive the function call and hold copies or guarded
 * pointers instead of references to the arguments.
 */
#include "pages/dashboard/side_menu_dialogs.h"

#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toast_overlay.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace zunaro {

namespace {

// Wraps long translations and shows them as plain text; the transparent background lets the card's
// own show through.
QLabel* dialogLabel(const QString& text, double size, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(kit::font(size, weight));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: #232323; background: transparent;"));
  return label;
}

// A null context gives a null window, so the dialog is then made without a parent.
QWidget* windowOf(QWidget* context) {
  return context ? context->window() : nullptr;
}

// The delivery link on a light tint of the brand colour with a thin border;
// a click copies it.
class DeliveryLinkBox : public QFrame {
 public:
  DeliveryLinkBox(const QString& link, QWidget* parent) : QFrame(parent), link_(link) {
    // The style rule below selects by this name. QLabel is itself a QFrame, so a rule for QFrame
    // alone would also draw the border around the icon and the text inside.
    setObjectName(QStringLiteral("deliveryLinkBox"));
    setCursor(Qt::PointingHandCursor);
    // The brand at 6 % behind and 30 % around, taken again at a change of it.
    KitTheme::setStyleSheet(this,
                            QStringLiteral("QFrame#deliveryLinkBox { background: @primary/15; "
                                           "border: 1px solid @primary/77; "
                                           "border-radius: 10px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    QLabel* icon = kitIconLabel(QStringLiteral("link"), 20, KitThemeColor::primary(), this);
    icon->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    row->addWidget(icon);
    auto* text = new QLabel(link, this);
    text->setObjectName(QStringLiteral("deliveryLink"));
    // The link is shown exactly as it is, without Qt reading markup into it.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setFont(kit::font(15, 500));
    KitTheme::setStyleSheet(
        text, QStringLiteral("color: @primary; background: transparent; border: none;"));
    row->addWidget(text, 1);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    // Copies only when the button is released inside the box, so dragging out before letting go
    // cancels the click.
    if (rect().contains(event->position().toPoint())) Alerts::copyToClipBoard(link_);
  }

 private:
  QString link_;
};

}  // namespace

// Opens the balance over the context's window; a failure while opening ends in a toast and does
// not reach the caller.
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
    // Checked before any widget exists, so without a session there is only the error toast from
    // the catch below and no half-built dialog.
    if (auth == nullptr || !auth->isSignedIn()) {
      throw std::runtime_error("Nenhuma sessão para o link do delivery");
    }
    // Read once: the box, the copy button and the QR button all use this same text, even if the
    // session changes while the dialog is open.
    const QString link = auth->user().company.delievryLink();
    auto* dialog = new KitDialog(windowOf(context));
    dialog->setObjectName(QStringLiteral("deliveryLinkDialog"));
    dialog->setBarrierDismissible(true);
    QWidget* body = dialog->card();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(18);

    // Header: the share mark, the title and the close button.
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* mark = new QLabel(body);
    mark->setObjectName(QStringLiteral("shareMark"));
    mark->setFixedSize(40, 40);
    mark->setAlignment(Qt::AlignCenter);
    // The icon is white at size 22 inside the 40 by 40 mark, rendered for the screen's pixel ratio
    // so that it stays sharp on dense displays. The brand colour comes from the style sheet behind
    // it.
    mark->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("share")), 22, Qt::white,
                                        body->devicePixelRatioF()));
    KitTheme::setStyleSheet(mark, QStringLiteral("background: @primary; border-radius: 10px;"));
    header->addWidget(mark);
    QLabel* title = dialogLabel(Translations::tr(QStringLiteral("linkDelivery")), 20, 600, body);
    title->setObjectName(QStringLiteral("deliveryTitle"));
    header->addWidget(title, 1);
    // Lets the close handler check that the dialog still exists before ending it.
    QPointer<QDialog> guard(dialog);
    KitIconButton::Options closeOptions;
    closeOptions.symbol = KitIcon::Close;
    closeOptions.tooltip = Translations::tr(QStringLiteral("fechar"));
    closeOptions.onPressed = [guard] {
      // Closes with Rejected, as nothing is decided in this dialog.
      if (guard) guard->done(QDialog::Rejected);
    };
    auto* close = new KitIconButton(closeOptions, body);
    close->setObjectName(QStringLiteral("closeDeliveryLink"));
    header->addWidget(close);
    layout->addLayout(header);

    // The link in a tinted box; a tap copies it.
    layout->addWidget(new DeliveryLinkBox(link, body));

    // Two buttons of equal width.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    ButtonApp::Options copy;
    copy.text = Translations::tr(QStringLiteral("copiar"));
    copy.icon = KitPainting::icon(QStringLiteral("content_copy"));
    copy.iconSize = 20;
    copy.themeFill = ButtonApp::Options::ThemeFill::primary;
    // Holds its own copy of the link, because the local variable is gone by the time the button is
    // pressed.
    copy.onPressed = [link] { Alerts::copyToClipBoard(link); };
    auto* copyButton = new ButtonApp(std::move(copy), body);
    copyButton->setObjectName(QStringLiteral("copyDeliveryLink"));
    // The stretch of 1 here and on the QR button shares the row equally, whatever the length of
    // the texts.
    buttons->addWidget(copyButton, 1);
    // The page that asked may be destroyed while the dialog is open; the QR button then does
    // nothing.
    QPointer<QWidget> from(context);
    ButtonApp::Options qr;
    qr.text = QStringLiteral("QRCode");
    qr.icon = KitPainting::icon(QStringLiteral("qr_code"));
    qr.iconSize = 20;
    qr.themeFill = ButtonApp::Options::ThemeFill::secondary;
    // The QR card opens over this dialog, which stays under it.
    qr.onPressed = [link, from, card] {
      if (from) fireAndForget(Alerts::alertMenuOnline(from, card, link));
    };
    auto* qrButton = new ButtonApp(std::move(qr), body);
    qrButton->setObjectName(QStringLiteral("deliveryQrCode"));
    buttons->addWidget(qrButton, 1);
    layout->addLayout(buttons);
    body->setMinimumWidth(460);
    // Starts the dialog and returns at once, without waiting for its result.
    fireAndForget(DialogService::instance().show(dialog));
  } catch (const std::exception& error) {
    // Catches the missing session as well as failures while building the dialog.
    ToastOverlay::showMessage(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
