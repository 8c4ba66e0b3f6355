#pragma once

#include <QLayout>
#include <QWidget>

namespace zunaro::kit {

// Shows `next` where `current` stands in `slot` (at the end of `slot` while
// there is none yet) and makes it the current one: for a widget that takes
// its state when made (a tap field), built again for each new state. The old
// one, possibly the one whose tap led here, goes once control is back in
// the event loop.
template <class Current, class Next>
void swapWidget(QLayout* slot, Current*& current, Next* next) {
  if (current != nullptr) {
    slot->replaceWidget(current, next);
    current->deleteLater();
  } else {
    slot->addWidget(next);
  }
  current = next;
}

}  // namespace zunaro::kit
