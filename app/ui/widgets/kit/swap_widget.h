#pragma once

#include <QLayout>
#include <QWidget>

namespace zunaro::kit {

// `next`'s Tab stops take `current`'s place in the keyboard's order (after
// current's last stop), and the first of them takes the focus when current
// held it: a widget made again for a new state stays where Tab left it.
// Nothing changes when current has no Tab stop.
void takeFocusPlace(QWidget* current, QWidget* next);

// `widget`'s Tab stops come right after `after`'s last one in the keyboard's
// order: for a widget made later than the ones it stands between. Nothing
// changes when either has no Tab stop.
void placeTabStopsAfter(QWidget* after, QWidget* widget);

// Shows `next` where `current` stands in `slot` (at the end of `slot` while
// there is none yet) and makes it the current one: for a widget that takes
// its state when made (a tap field), built again for each new state. It
// takes the old one's place in the keyboard's order too. The old one,
// possibly the one whose tap led here, goes once control is back in the
// event loop.
template <class Current, class Next>
void swapWidget(QLayout* slot, Current*& current, Next* next) {
  if (current != nullptr) {
    slot->replaceWidget(current, next);
    takeFocusPlace(current, next);
    current->deleteLater();
  } else {
    slot->addWidget(next);
  }
  current = next;
}

}  // namespace zunaro::kit
