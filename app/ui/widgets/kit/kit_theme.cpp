#include "widgets/kit/kit_theme.h"

#include "utils/color_palette_generator.h"

namespace zunaro {

KitTheme::KitTheme() : palette(ColorPaletteGenerator::colorPaletteFromPrimary(primary)) {}

KitTheme KitTheme::fromBrand(const QColor& primary, const QColor& secondary, const QColor& tertiary,
                             const QColor& outline) {
  KitTheme theme;
  theme.primary = primary;
  theme.secondary = secondary;
  theme.tertiary = tertiary;
  theme.outline = outline;
  theme.palette = ColorPaletteGenerator::colorPaletteFromPrimary(primary);
  return theme;
}

// current(), brandPalette() and brandPrimary() are answered by the root app
// (main/app_theme.cpp): the theme is the application's, not a component's.

}  // namespace zunaro
