#include "widgets/kit/kit_theme.h"

#include "main/app_access.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "utils/color_palette_generator.h"

#include <array>

namespace zunaro {

namespace {

// The scope's theme with the colour texts it was built from, so the palette
// is generated again only when the company's colours change.
struct HeldTheme {
  std::array<QString, 4> texts{};
  bool built{false};
  KitTheme theme{};
};

}  // namespace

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
  static const KitTheme fallback;
  AppScope* scope = AppScope::current();
  if (scope == nullptr) return fallback;
  HeldTheme& held = scope->get<HeldTheme>();
  const AuthProvider* auth = currentAuthProvider();
  if (auth == nullptr) {
    if (held.built) held = HeldTheme{};
    return held.theme;
  }
  const Company& company = auth->user().company;
  const std::array<QString, 4> texts{company.primaryColor, company.secondaryColor,
                                     company.tertiaryColor, company.outlineColor};
  if (!held.built || held.texts != texts) {
    held.theme = fromBrand(AppColors::fromCompanyHex(texts[0], AppColors::kDefaultPrimary),
                           AppColors::fromCompanyHex(texts[1], AppColors::kDefaultSecondary),
                           AppColors::fromCompanyHex(texts[2], AppColors::kDefaultTertiary),
                           AppColors::fromCompanyHex(texts[3], AppColors::kDefaultOutline));
    held.texts = texts;
    held.built = true;
  }
  return held.theme;
}

ThemePalette KitTheme::brandPalette() {
  if (AppScope* scope = AppScope::current()) return scope->get<ThemeProvider>().themePalette();
  return ColorPaletteGenerator::colorPaletteFromPrimary(AppColors::kDefaultPrimary);
}

QColor KitTheme::brandPrimary() {
  if (AppScope* scope = AppScope::current()) return scope->get<ThemeProvider>().primaryColor();
  return AppColors::kDefaultPrimary;
}

}  // namespace zunaro
