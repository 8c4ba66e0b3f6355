#pragma once

#include <QCoroTask>

#include <QString>

#include <functional>

class QWidget;

namespace zunaro {

class KitDialog;
class NotifierDefault;

// The order view's small confirmation dialogs (archive, status change):
// one component of a holder in a kit dialog's card.

// The dialog, named `name`, over `context`'s window with a card `width`
// wide; a tap outside closes it only when `dismissible`.
KitDialog* holderDialog(QWidget* context, const QString& name, bool dismissible, int width);

// Closes `dialog` without an answer, while it is there (the component's
// cancel).
std::function<void()> rejectOf(KitDialog* dialog);

// Puts `content` alone in the dialog's card, disposes `holder` once the
// dialog is done, and shows the dialog; completes when it closes.
[[nodiscard]] QCoro::Task<void> showHolderDialog(KitDialog* dialog, QWidget* content,
                                                 NotifierDefault* holder);

}  // namespace zunaro
