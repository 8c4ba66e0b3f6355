#pragma once

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

#include <QColor>
#include <QFont>

namespace zunaro::kit {

// The kit's fixed look (kit_theme.h) as colours and fonts, for the
// components that paint.
inline const QColor kText = QColor::fromRgba(kTextColor);
inline const QColor kHint = QColor::fromRgba(kHintColor);
inline const QColor kFieldFill = QColor::fromRgba(kFillColor);
inline const QColor kDisabledButton = QColor::fromRgba(kDisabledButtonColor);
inline const QColor kUnselected = QColor::fromRgba(kDisabledFieldColor);
inline const QColor kSurface = QColor::fromRgba(0xFFFFFFFF);
inline const QColor kError = QColor::fromRgba(kErrorColor);
// kFieldRadius, kButtonRadius and kButtonHeight: kit_theme.h.
// 67.2 logical pixels, rounded to whole pixels.
inline constexpr int kTopBarHeight = 67;

// A font of the given pixel size and CSS-like weight (400 normal, 700 bold).
inline QFont font(double pixelSize, int weight = 400) {
  return KitPainting::font(pixelSize, weight);
}

inline QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}

}  // namespace zunaro::kit
