// The application's theme as the kit reads it: the root app answers it from
// its scope's session and brand holder, so every component paints in the
// signed-in company's colours without being handed them one by one.
#include "widgets/kit/kit_theme.h"

#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "utils/color_palette_generator.h"

#include <array>

namespace zunaro {

namespace {

// The scope's theme with the colour texts it was built from, so the palette
// is generated again only when the company's colours change.
struct HeldAppTheme {
  std::array<QString, 4> texts{};
  bool built{false};
  KitTheme theme{};
};

const AuthProvider* appThemeSession(AppScope& scope) {
  return scope.authProvider();
}

}  // namespace

const KitTheme& KitTheme::current() {
  static const KitTheme fallback;
  AppScope* scope = AppScope::current();
  if (scope == nullptr) return fallback;
  HeldAppTheme& held = scope->get<HeldAppTheme>();
  const AuthProvider* auth = appThemeSession(*scope);
  if (auth == nullptr) {
    if (held.built) held = HeldAppTheme{};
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
