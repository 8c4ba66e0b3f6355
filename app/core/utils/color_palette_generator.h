#pragma once

#include "models/hsl_color_model.h"
#include "models/theme_palette.h"

#include <QColor>

namespace zunaro {

// Derives the brand palette from the company's primary colour.
class ColorPaletteGenerator {
 public:
  // The thirteen tones keep the primary's hue and saturation; the grid of
  // levels is shifted so the tone nearest the primary's own lightness is the
  // primary itself.
  static ThemePalette colorPaletteFromPrimary(const QColor& primary);
  // Hue in degrees, saturation and lightness in percent; an opaque colour.
  static QColor hslToColor(double hue, double saturation, double lightness);
  static HSLColorModel colorToHSL(const QColor& color);
};

}  // namespace zunaro
