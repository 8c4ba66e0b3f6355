#pragma once

#include "widgets/kit/kit_theme.h"

#include <QColor>
#include <QFont>

namespace zunaro::kit {

// The kit's fixed look, shared by every component.
inline const QColor kText = QColor::fromRgba(0xFF232323);
inline const QColor kHint = QColor::fromRgba(0xFFBAB6B6);
inline const QColor kFieldFill = QColor::fromRgba(0xFFF2F2F2);
inline const QColor kDisabledButton = QColor::fromRgba(0xFFA3A3A3);
inline const QColor kUnselected = QColor::fromRgba(0xFFC2C2C2);
inline const QColor kSurface = QColor::fromRgba(0xFFFFFFFF);
// The theme's error colour.
inline const QColor kError = QColor::fromRgba(0xFFBA1A1A);
// kFieldRadius, kButtonRadius and kButtonHeight: kit_theme.h.
// 67.2 logical pixels, rounded to whole pixels.
inline constexpr int kTopBarHeight = 67;

// A font of the given pixel size and CSS-like weight (400 normal, 700 bold).
inline QFont font(double pixelSize, int weight = 400) {
  QFont f;
  f.setPixelSize(qMax(1, qRound(pixelSize)));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

inline QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}

}  // namespace zunaro::kit
