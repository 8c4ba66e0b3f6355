#pragma once

class QWidget;

namespace zunaro {

class FocusNode;

// Moves the keyboard focus to the next field of the form (the next widget in
// the focus chain inside it that takes tab focus); removes the focus when the
// form cannot take it or has no further field. Never fails.
void moveFocusToNextField(QWidget* form);

// Binds the node to the widget: asking the node moves this widget's focus
// (the next field: the next widget of the window's focus chain that takes
// tab focus, or none).
void bindFocus(FocusNode& node, QWidget* widget);

}  // namespace zunaro
