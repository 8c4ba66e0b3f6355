#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/kit/kit_dialog.h"

namespace zunaro::printer_form {

// A printer discovery in a window-modal dialog over `context`'s window,
// `width` wide (at most `heightShare` of the window's height when given),
// deleted once closed; the widget's closeRequested closes it.
template <class Widget, class Make>
KitDialog* openDiscoveryDialog(QWidget* context, const QString& objectName, int width,
                               double heightShare, Make make) {
  auto* dialog = new KitDialog(context != nullptr ? context->window() : nullptr);
  dialog->setObjectName(objectName);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  Widget* widget = make(dialog->card());
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(widget);
  // The dialog narrows the card on a smaller window.
  dialog->card()->setFixedWidth(width);
  if (context != nullptr && heightShare > 0) {
    dialog->card()->setMaximumHeight(int(context->window()->height() * heightShare));
  }
  QPointer<KitDialog> guard(dialog);
  QObject::connect(widget, &Widget::closeRequested, dialog, [guard] {
    if (guard) guard->close();
  });
  dialog->setWindowModality(Qt::WindowModal);
  dialog->open();
  return dialog;
}

}  // namespace zunaro::printer_form
