#pragma once

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace zunaro {

// Enter confirms a dialog as Escape closes it: the kit's dialogs and sheets
// press their default button (or the button that has the focus) on Enter.
// Multi-line fields keep Enter for their new lines.
void markDefaultButton(QAbstractButton* button);

// True when the event was Enter and a button of `window` took it.
bool pressDefaultButton(QWidget* window, QKeyEvent* event);

}  // namespace zunaro
