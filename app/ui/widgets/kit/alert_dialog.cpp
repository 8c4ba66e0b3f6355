#include "widgets/kit/alert_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunaro {
namespace {

constexpr int kMaxWidth = 500;
const char* const kTextColour = "#232323";

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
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
  setBarrierDismissible(content.barrierDismissible);
  card()->setMaximumWidth(kMaxWidth);
  setStyleSheet(
      QStringLiteral(
          "QLabel#title { font-size: 26.4pt; font-weight: bold; color: %1; }"
          "QLabel#message, QLabel#errors { font-size: 17.6pt; color: %1; }"
          "QPushButton { min-height: 50px; border-radius: 14px; font-size: 16pt; padding: 0 20px; }"
          "QPushButton#confirm { background: palette(highlight); color: white; }"
          "QPushButton#cancel { background: #EEEEEE; color: %1; }")
          .arg(QLatin1String(kTextColour)));

  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(30, 30, 30, 20);
  layout->setSpacing(20);

  layout->addWidget(makeLabel(card(), QStringLiteral("title"), content.title));

  QLabel* message = makeLabel(card(), QStringLiteral("message"), content.message);
  if (content.format == Format::Html) {
    message->setTextFormat(Qt::RichText);
  }
  if (content.textAlign) message->setAlignment(*content.textAlign);
  layout->addWidget(message);

  if (!content.errors.isEmpty()) {
    layout->addWidget(
        makeLabel(card(), QStringLiteral("errors"), content.errors.join(QLatin1Char('\n'))));
  }

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch();
  if (!content.cancelText.isEmpty()) {
    auto* cancel = new QPushButton(content.cancelText, card());
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] {
      closedBy_ = Closed::Cancel;
      reject();
    });
    buttons->addWidget(cancel);
  }
  auto* confirm = new QPushButton(content.confirmText, card());
  confirm->setObjectName(QStringLiteral("confirm"));
  confirm->setDefault(true);
  connect(confirm, &QPushButton::clicked, this, [this] {
    closedBy_ = Closed::Confirm;
    accept();
  });
  buttons->addWidget(confirm);
  layout->addLayout(buttons);
}

}  // namespace zunaro
