#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace zunaro {

class AppColors {
 public:
  // Brand colour fall-backs of the theme and the company profile.
  static inline const QColor kDefaultPrimary = QColor::fromRgba(0xFF1E487B);
  static inline const QColor kDefaultSecondary = QColor::fromRgba(0xFF000000);
  static inline const QColor kDefaultTertiary = QColor::fromRgba(0xFFD9A21B);
  static inline const QColor kDefaultOutline = QColor::fromRgba(0xFF00C19D);

  // A company colour text ("AARRGGBB", or "RRGGBB" with an optional "#");
  // anything else gives the fallback.
  static QColor fromCompanyHex(const QString& text, const QColor& fallback);
  // `count` random opaque colours in harmony with the base colour.
  static QList<QColor> generateHarmoniousColors(int count, const QColor& base);
  // Dark grey on light backgrounds (WCAG relative luminance >= 0.5), white on
  // dark ones.
  static QColor getContrastingTextColor(const QColor& background);
  // WCAG contrast ratio of two opaque colours, from 1 to 21.
  static double contrastRatio(const QColor& a, const QColor& b);
  // `preferred` when it reads on `background` at the 4.5:1 of body text;
  // else the kit's dark grey or white, or at worst black, whichever reads.
  static QColor readableOn(const QColor& background, const QColor& preferred);
  // HSL lightness as a fraction from 0 to 1.
  static double lightnessLevel(const QColor& color);
};

}  // namespace zunaro
