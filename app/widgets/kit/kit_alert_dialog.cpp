/*
 * Builds a small modal dialog wholly in its constructor: a column of heading, body and a
 * right-aligned button whose click runs accept(). The static show() creates one, opens it without
 * blocking and returns it while it is still on screen. Closing deletes the object, so a caller
 * that keeps the pointer needs a guard such as QPointer.
 */
#include "widgets/kit/kit_alert_dialog.h"

#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zunaro {

KitAlertDialog::KitAlertDialog(const QString& title, const QString& text, const QString& buttonText,
                               QWidget* parent)
    : QDialog(parent), title_(title), text_(text) {
  setObjectName(QStringLiteral("kitAlertDialog"));
  setWindowTitle(title);
  setWindowModality(Qt::WindowModal);
  // Requires the dialog to live on the heap: accept() and reject() both end in its deletion.
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumWidth(360);
  setMaximumWidth(520);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kit::kSurface);
  setPalette(pal);
  setAutoFillBackground(true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 18);
  column->setSpacing(14);
  auto* heading = new QLabel(title, this);
  heading->setFont(kit::font(20, 700));
  heading->setWordWrap(true);
  // QLabel otherwise guesses the format, and a title holding markup would be rendered as rich
  // text.
  heading->setTextFormat(Qt::PlainText);
  auto* body = new QLabel(text, this);
  body->setFont(kit::font(16));
  body->setWordWrap(true);
  body->setTextFormat(Qt::PlainText);
  for (QLabel* label : {heading, body}) {
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, kit::kText);
    label->setPalette(lp);
  }
  column->addWidget(heading);
  column->addWidget(body);
  KitFlatButton::Look look;
  look.fill = kitPrimary();
  look.height = 42;
  button_ = new KitFlatButton(buttonText, look, this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(button_);
  column->addLayout(buttons);
  connect(button_, &QAbstractButton::clicked, this, &QDialog::accept);
}

KitAlertDialog* KitAlertDialog::show(const QString& title, const QString& text,
                                     const QString& buttonText, QWidget* parent) {
  // window() makes the whole top-level window the modal parent, whichever inner widget asked. With
  // a null parent the dialog has no owner and only its closing frees it.
  auto* dialog = new KitAlertDialog(title, text, buttonText, parent ? parent->window() : nullptr);
  dialog->open();
  return dialog;
}

}  // namespace zunaro
