/*
 * Bundles the brand colours with a palette derived from the primary one, and keeps one such theme
 * per AppScope.
 */
#include "widgets/kit/kit_theme.h"

#include "main/app_scope.h"
#include "utils/color_palette_generator.h"

namespace zunaro {

// Reads the member primary, which must therefore be declared before palette.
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

const KitTheme& KitTheme::current() {
  if (AppScope* scope = AppScope::current()) return scope->get<KitTheme>();
  static const KitTheme fallback;
  return fallback;
}

// Without a scope the theme is not stored, and current() goes on returning its constant fallback.
void KitTheme::setCurrent(const KitTheme& theme) {
  if (AppScope* scope = AppScope::current()) scope->get<KitTheme>() = theme;
}

}  // namespace zunaro
