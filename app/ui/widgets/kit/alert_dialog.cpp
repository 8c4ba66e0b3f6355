#include "widgets/kit/alert_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

constexpr int kMaxWidth = 500;
constexpr int kMinWidth = 420;
const char* const kTextColour = "#232323";
// Sizes in logical pixels, like the rest of the kit.
constexpr double kTitleSize = 26.4;
constexpr double kMessageSize = 17.6;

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
  card()->setStyleSheet(
      card()->styleSheet() +
      QStringLiteral("QLabel[kitRole=\"alertText\"] { color: %1; background: transparent; }")
          .arg(QLatin1String(kTextColour)));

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

  // The kit's one cancel/confirm pair, as at the foot of every form.
  AlertButtons::Options pair;
  pair.confirmText = content.confirmText;
  pair.onConfirm = [this] {
    closedBy_ = Closed::Confirm;
    accept();
  };
  pair.onCancel = [this] {
    closedBy_ = Closed::Cancel;
    reject();
  };
  pair.cancelText = content.cancelText;
  pair.hideCancel = content.cancelText.isEmpty();
  pair.destructive = content.destructive;
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), card());
  layout->addWidget(buttons);
  if (!content.destructive) {
    // Enter answers the question; the focus starts on the confirm button.
    buttons->confirmButton()->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace zunaro
