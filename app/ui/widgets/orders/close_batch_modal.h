#pragma once

#include <QPointer>

class QVBoxLayout;

#include "widgets/kit/kit_dialog.h"
#include "provider/close_batch_modal_provider.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class ButtonApp;
class InputClicable;

// Closes every marked order of the open orders tab with one payment method:
// the method field (a tap opens the picker), "cancelar" and "confirmar".
// Confirming closes the dialog before the orders are sent.
class CloseBatchModal : public HolderView<KitDialog, CloseBatchModalProvider> {
  Q_OBJECT

 public:
  // The dialog takes the provider over.
  explicit CloseBatchModal(CloseBatchModalProvider* provider, QWidget* parent = nullptr);

 private:
  void refresh();

  QVBoxLayout* fieldSlot_{};
  InputClicable* method_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
