#include "widgets/kit/alert_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr int kMaxWidth = 500;
constexpr int kMinWidth = 420;
const char* const kTextColour = "#232323";
// Sizes in logical pixels, like the rest of the kit.
constexpr double kTitleSize = 26.4;
constexpr double kMessageSize = 17.6;
constexpr double kButtonTextSize = 16;

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setProperty("kitRole", QStringLiteral("alertText"));
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  // Neither the message nor the list opens anything by itself.
  label->setOpenExternalLinks(false);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

AlertDialog::AlertDialog(const Content& content, QWidget* parent) : KitDialog(parent) {
  setObjectName(QStringLiteral("alertDialog"));
  if (!content.title.isEmpty()) setWindowTitle(content.title);
  setBarrierDismissible(content.barrierDismissible);
  card()->setMaximumWidth(kMaxWidth);
  card()->setMinimumWidth(kMinWidth);
  // By role, not by object name: callers rename the dialog to find it.
  const QColor primary = KitTheme::current().primary;
  const QString focusRing = primary.darker(160).name();
  card()->setStyleSheet(
      card()->styleSheet() +
      QStringLiteral("QLabel[kitRole=\"alertText\"] { color: %1; background: transparent; }"
                     "QPushButton[kitRole=\"alertConfirm\"], QPushButton[kitRole=\"alertCancel\"] {"
                     " min-height: 50px; border-radius: 14px; padding: 0 24px; border: 2px solid "
                     "transparent; }"
                     "QPushButton[kitRole=\"alertConfirm\"] { background: %2; color: white; }"
                     "QPushButton[kitRole=\"alertConfirm\"]:hover { background: %3; }"
                     "QPushButton[kitRole=\"alertCancel\"] { background: #EEEEEE; color: %1; }"
                     "QPushButton[kitRole=\"alertCancel\"]:hover { background: #E2E2E2; }"
                     "QPushButton[kitRole=\"alertConfirm\"]:focus, "
                     "QPushButton[kitRole=\"alertCancel\"]:focus {"
                     " border-color: %4; }")
          .arg(QLatin1String(kTextColour), primary.name(), primary.lighter(115).name(), focusRing));

  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(30, 30, 30, 20);
  layout->setSpacing(20);

  layout->addWidget(makeLabel(card(), QStringLiteral("title"), content.title,
                              KitPainting::font(kTitleSize, 700)));

  QLabel* message = makeLabel(card(), QStringLiteral("message"), content.message,
                              KitPainting::font(kMessageSize));
  if (content.format == Format::Html) {
    message->setTextFormat(Qt::RichText);
  }
  if (content.textAlign) message->setAlignment(*content.textAlign);
  layout->addWidget(message);

  if (!content.errors.isEmpty()) {
    layout->addWidget(makeLabel(card(), QStringLiteral("errors"),
                                content.errors.join(QLatin1Char('\n')),
                                KitPainting::font(kMessageSize)));
  }

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch();
  // A button that closes the dialog, remembering which one did.
  const auto closing = [this, buttons](const QString& text, const QString& name,
                                       const QString& role, Closed closes) {
    auto* button = new QPushButton(text, card());
    button->setObjectName(name);
    button->setProperty("kitRole", role);
    button->setFont(KitPainting::font(kButtonTextSize, 600));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, closes] {
      closedBy_ = closes;
      if (closes == Closed::Confirm) {
        accept();
      } else {
        reject();
      }
    });
    buttons->addWidget(button);
    return button;
  };
  QPushButton* cancel = nullptr;
  if (!content.cancelText.isEmpty()) {
    cancel = closing(content.cancelText, QStringLiteral("cancel"), QStringLiteral("alertCancel"),
                     Closed::Cancel);
    cancel->setAutoDefault(false);
  }
  QPushButton* confirm = closing(content.confirmText, QStringLiteral("confirm"),
                                 QStringLiteral("alertConfirm"), Closed::Confirm);
  layout->addLayout(buttons);
  if (cancel != nullptr && content.destructive) {
    // Enter presses the button with the focus: here that is cancel.
    confirm->setAutoDefault(false);
    cancel->setDefault(true);
    cancel->setFocus(Qt::OtherFocusReason);
  } else {
    // Enter answers the question; the focus starts on the confirm button.
    confirm->setDefault(true);
    confirm->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace zunaro
