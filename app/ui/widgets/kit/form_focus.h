#pragma once

class QWidget;

namespace zunaro {

// Moves the keyboard focus to the next field of the form (the next widget in
// the focus chain inside it that takes tab focus); removes the focus when the
// form cannot take it or has no further field. Never fails.
void moveFocusToNextField(QWidget* form);

}  // namespace zunaro
