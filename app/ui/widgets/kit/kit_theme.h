#pragma once

#include "models/theme_palette.h"
#include "utils/app_colors.h"

#include <QColor>
#include <QString>

class QWidget;

namespace zunaro {

// The kit's fixed look, shared by every component.
namespace kit {
inline constexpr QRgb kTextColor = 0xFF232323;
inline constexpr QRgb kHintColor = 0xFFBAB6B6;
inline constexpr QRgb kFillColor = 0xFFF2F2F2;
inline constexpr QRgb kDisabledButtonColor = 0xFFA3A3A3;
inline constexpr QRgb kDisabledFieldColor = 0xFFC2C2C2;
inline constexpr QRgb kDisabledOutlineColor = 0xFFEEEEEE;
// The theme's error colour.
inline constexpr QRgb kErrorColor = 0xFFBA1A1A;
inline constexpr double kFieldRadius = 14;
inline constexpr double kButtonRadius = 7;
inline constexpr int kButtonHeight = 50;
inline constexpr int kTextSize = 16;
}  // namespace kit

// The colours of the application's theme as the kit reads them: the one
// source every widget reads when it paints. The four brand entries are the
// signed-in company's (AuthProvider), so the theme follows every change of
// the session; the rest are fixed.
struct KitTheme {
  QColor primary{AppColors::kDefaultPrimary};
  QColor secondary{AppColors::kDefaultSecondary};
  QColor tertiary{AppColors::kDefaultTertiary};
  QColor outline{AppColors::kDefaultOutline};
  QColor surface{Qt::white};
  QColor onSurface{QColor::fromRgba(kit::kTextColor)};
  QColor error{QColor::fromRgba(kit::kErrorColor)};
  // The theme's hint colour (black at 60 %), used for field outlines.
  QColor hint{QColor::fromRgba(0x99000000)};
  // The theme's small body text colour, the default of typed text.
  QColor bodySmall{QColor::fromRgba(0xFF252525)};
  ThemePalette palette{};

  KitTheme();
  // The theme of a company's brand colours, with the palette of the primary.
  static KitTheme fromBrand(const QColor& primary, const QColor& secondary, const QColor& tertiary,
                            const QColor& outline);

  // The application's theme (answered by the root app, main/app_theme.cpp):
  // its scope's session's; the default brand's without a scope or a session
  // holder.
  static const KitTheme& current();

  // The brand palette and primary colour: the same as current()'s, under
  // the names the screens know them by.
  static ThemePalette brandPalette();
  static QColor brandPrimary();

  // Sets a style sheet that names the brand's colours ("@primary",
  // "@secondary", "@tertiary", a tone of the primary's palette as "@l90", a shade as
  // "@primary.darker(160)" or "@primary.lighter(115)", and "@primary/20"
  // for an alpha of 20 out of 255) rather than writing them: they are put
  // in now and again
  // at every change of the brand, so no widget keeps an old colour. Text
  // appended to the sheet later is kept.
  static void setStyleSheet(QWidget* widget, const QString& sheet);
  // The sheet with the current theme's colours put in for their names.
  static QString resolveSheet(const QString& sheet);
  // After the brand changed: every sheet set through setStyleSheet is set
  // again and every widget repainted, so painting reads the new theme.
  static void brandChanged();
};

// A colour of the brand named by its place in the theme rather than by its
// value: whatever paints it reads KitTheme::current() then, so a change of
// the brand shows at the next repaint without rebuilding anything.
struct KitThemeColor {
  enum class Role { primary, secondary, tertiary, tone };
  Role role{Role::primary};
  // The palette's tone, for Role::tone.
  QColor ThemePalette::*tone{nullptr};
  // 0 to 255, over the role's own alpha.
  int alpha{255};

  static KitThemeColor primary(int alpha = 255) { return {Role::primary, nullptr, alpha}; }
  static KitThemeColor secondary() { return {Role::secondary, nullptr, 255}; }
  static KitThemeColor tertiary() { return {Role::tertiary, nullptr, 255}; }
  static KitThemeColor paletteTone(QColor ThemePalette::*tone) { return {Role::tone, tone, 255}; }

  // The colour in the theme as it is now.
  QColor current() const;
};

}  // namespace zunaro
