#pragma once

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace zunaro {

// Enter confirms a dialog as Escape closes it: the kit's dialogs and sheets
// press their default button on an Enter that nothing inside took (a push
// button with the focus takes its own). Multi-line fields keep Enter for
// their new lines.
void markDefaultButton(QAbstractButton* button);

// True when the event was Enter and a button of `window` took it.
bool pressDefaultButton(QWidget* window, QKeyEvent* event);

}  // namespace zunaro
