#pragma once

// What the user sees of a widget, for tests that check that an action lies
// whole in view.
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace testing_support {

// The widget's rectangle in screen coordinates.
inline QRect globalRectOf(QWidget* widget) {
  return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The part of `widget` the user sees: its rectangle cut by each widget
// around it up to its window, and by the application's window.
inline QRect seenPart(QWidget* widget, QWidget* mainWindow) {
  QRect seen = globalRectOf(widget);
  for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
    seen &= globalRectOf(up);
    if (up->isWindow()) break;
  }
  return seen & globalRectOf(mainWindow);
}

}  // namespace testing_support
