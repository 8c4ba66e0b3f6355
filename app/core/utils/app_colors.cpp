/*
 * Parses company colour texts, makes random palettes and chooses text colours that read on a
 * background. The readability functions share one path: channels are made linear, weighted into a
 * luminance, then compared with a threshold or as a contrast ratio. Palettes and lightness go
 * through ColorPaletteGenerator, whose saturation and lightness are percentages, scaled here to
 * fractions. No state is kept between calls.
 */
#include "utils/app_colors.h"

#include "utils/color_palette_generator.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace zunaro {
namespace {

// True for an empty text as well, so the caller checks the length first.
bool isHexDigits(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  });
}

double linearChannel(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG relative luminance.
double relativeLuminance(const QColor& color) {
  // Alpha is ignored: a translucent colour counts as if it were opaque.
  const QRgb rgb = color.rgba();
  return 0.2126 * linearChannel(qRed(rgb)) + 0.7152 * linearChannel(qGreen(rgb)) +
         0.0722 * linearChannel(qBlue(rgb));
}

}  // namespace

QColor AppColors::fromCompanyHex(const QString& text, const QColor& fallback) {
  if (text.isEmpty()) return fallback;
  QString hex = text;
  const qsizetype hash = hex.indexOf(u'#');
  if (hash >= 0) hex.remove(hash, 1);
  hex = hex.trimmed();
  // "#1E487B" becomes "1E487B", then the opaque "FF1E487B". Eight digits keep their own alpha,
  // which comes first.
  if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
  // Digits only: a sign would otherwise parse into a negative colour.
  if (hex.size() != 8 || !isHexDigits(hex)) return fallback;
  bool ok = false;
  const uint argb = hex.toUInt(&ok, 16);
  return ok ? QColor::fromRgba(argb) : fallback;
}

QList<QColor> AppColors::generateHarmoniousColors(int count, const QColor& base) {
  QList<QColor> colors;
  if (count <= 0) return colors;
  const HSLColorModel hsl = ColorPaletteGenerator::colorToHSL(base);
  const double h = hsl.hue;
  const double s = hsl.saturation / 100;
  const double l = hsl.lightness / 100;
  // Seeded anew on each call, so the same base gives different colours every time.
  std::mt19937 engine{std::random_device{}()};
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  colors.reserve(count);
  for (int i = 0; i < count; ++i) {
    const double r1 = unit(engine);
    const double r2 = unit(engine);
    const double r3 = unit(engine);
    // A hue of 200 with r1 at 0.5 gives 881, which wraps to 161. fmod keeps the sign, hence the
    // correction below.
    double hue = std::fmod(h + 1362 * r1, 360.0);
    if (hue < 0) hue += 360;
    // The clamp keeps colours vivid whatever the base: a grey one (s = 0) reaches at most 0.2 and
    // is lifted to 0.6.
    const double saturation = std::clamp(s - 0.15 + 0.35 * r2, 0.6, 0.9);
    const double lightness = std::clamp(l - 0.1 + 0.4 * r3, 0.4, 0.7);
    colors.append(ColorPaletteGenerator::hslToColor(hue, saturation * 100, lightness * 100));
  }
  return colors;
}

QColor AppColors::getContrastingTextColor(const QColor& background) {
  const QColor darkGrey = QColor::fromRgba(0xFF232323);
  if (!background.isValid()) return darkGrey;
  const double luminance = relativeLuminance(background);
  // Luminance is not lightness: the middle grey 128 has only about 0.22 and gets white text.
  if (!std::isfinite(luminance) || luminance >= 0.5) return darkGrey;
  return QColor::fromRgba(0xFFFFFFFF);
}

double AppColors::contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  // The larger luminance goes on top, so the order of the arguments does not matter. White and
  // black give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor AppColors::readableOn(const QColor& background, const QColor& preferred) {
  constexpr double kBodyText = 4.5;
  if (!background.isValid() || contrastRatio(background, preferred) >= kBodyText) return preferred;
  // On the grey 128 dark grey reaches about 3.98 and white 3.95, so both fail and black, at about
  // 5.3, is used.
  for (const QRgb candidate : {0xFF232323u, 0xFFFFFFFFu}) {
    const QColor colour = QColor::fromRgba(candidate);
    if (contrastRatio(background, colour) >= kBodyText) return colour;
  }
  // Mid tones: black reads on every fill that white does not.
  return QColor(Qt::black);
}

double AppColors::lightnessLevel(const QColor& color) {
  if (!color.isValid()) return 1;
  return ColorPaletteGenerator::colorToHSL(color).lightness / 100;
}

}  // namespace zunaro
