#pragma once

// Colours read back from what a widget paints.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <cstdlib>

namespace testing_support {

// Whether two colours are the same but for antialiasing: every channel
// within `tolerance`.
inline bool nearColour(const QColor& a, const QColor& b, int tolerance = 4) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colour `widget` paints at `at`, in its own coordinates.
inline QColor paintedAt(QWidget* widget, QPointF at) {
  return widget->grab().toImage().pixelColor(at.toPoint());
}

}  // namespace testing_support
