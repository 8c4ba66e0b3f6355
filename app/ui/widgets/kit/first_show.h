#pragma once

#include <functional>

class QWidget;

namespace zunaro {

// Runs `action` once, on the turn of the event loop after `widget` is first
// shown (so after its first frame), and never once the widget is gone: the
// first page of a dialog, the focus of a sheet's first field.
void afterFirstShow(QWidget* widget, std::function<void()> action);

}  // namespace zunaro
