#pragma once

#include <QCoroTask>

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "models/order.h"

class QWidget;

namespace zunaro {

class KitDialog;
class NotifierDefault;

// The order view's small confirmation dialogs (archive, status change):
// one component of a holder in a kit dialog's card.

// The holder a confirmation works with and the component over it.
struct HolderDialogParts {
  NotifierDefault* holder{};
  QWidget* content{};
};
// Makes the parts in `dialog`; the holder hands the order the server
// answered to `handOver`.
using MakeHolderDialogParts =
    std::function<HolderDialogParts(KitDialog* dialog, std::function<void(Order)> handOver)>;

// Opens the dialog, named `name`, over `context`'s window with a card
// `width` wide (a tap outside closes it only when `dismissible`), holding
// what `make` builds; the holder is disposed once the dialog is done.
// Completes when it closes: with the order handed over by then, else with
// nothing.
[[nodiscard]] QCoro::Task<std::optional<Order>> openHolderDialog(QPointer<QWidget> context,
                                                                 QString name, bool dismissible,
                                                                 int width,
                                                                 MakeHolderDialogParts make);

// Closes `dialog` without an answer, while it is there (the component's
// cancel).
std::function<void()> rejectOf(KitDialog* dialog);

}  // namespace zunaro
