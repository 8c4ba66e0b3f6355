#pragma once

#include <QColor>

#include <functional>

class QWidget;

namespace zunaro {

class KitIconButton;

// The "×" of a field that empties it, named "clear". `onClear` is read at
// the press, not now: the owner may rebuild the field in the call, so the
// callback is copied first.
KitIconButton* fieldClearButton(double size, const QColor& color, int padding,
                                const std::function<void()>* onClear, QWidget* parent);

}  // namespace zunaro
