#pragma once

class QWidget;

namespace zunaro {

class KitDialog;

// The delivery page's dialogs, opened over the window of `context`; each
// deletes itself when closed.
//
// AutoAcceptWarningModal: what automatic acceptance means (new orders are not
// announced); only its button closes it.
KitDialog* openAutoAcceptWarningModal(QWidget* context);
// ModalDeliveryTime: how the menu's estimated time is worked out, with a
// fixed example; a tap outside closes it.
KitDialog* openModalDeliveryTime(QWidget* context);

}  // namespace zunaro
