#pragma once

#include <QPointer>

#include <functional>
#include <memory>

#include "widgets/kit/kit_dialog.h"

namespace zunaro {

// Where a dialog will be once opened: the callback that closes it is made
// before the dialog is.
using DialogSlot = std::shared_ptr<QPointer<KitDialog>>;

// `then` with what the dialog handed back, then the dialog in `slot` (when
// there is one) accepted.
template <typename Arg>
std::function<void(Arg)> acceptAfter(DialogSlot slot, std::function<void(Arg)> then) {
  return [slot = std::move(slot), then = std::move(then)](Arg value) {
    if (then) then(value);
    if (*slot) (*slot)->accept();
  };
}

}  // namespace zunaro
