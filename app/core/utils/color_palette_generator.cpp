/*
 * Converts colours between RGB and HSL and uses both directions to derive a palette. The primary
 * is converted once, the tone level closest to its lightness becomes the anchor, and every other
 * tone is built from the same hue and saturation with its lightness shifted by the distance
 * between primary and anchor.
 */
#include "utils/color_palette_generator.h"

#include <algorithm>
#include <cmath>

namespace zunaro {
namespace {

double positiveMod(double value, double modulus) {
  const double r = std::fmod(value, modulus);
  // fmod keeps the sign of the dividend, so -1 modulo 6 comes back as -1 and is raised to 5.
  return r < 0 ? r + modulus : r;
}

}  // namespace

HSLColorModel ColorPaletteGenerator::colorToHSL(const QColor& color) {
  const QRgb rgb = color.rgba();
  const double r = qRed(rgb) / 255.0;
  const double g = qGreen(rgb) / 255.0;
  const double b = qBlue(rgb) / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double delta = max - min;
  const double l = (max + min) / 2;
  double h = 0;
  double s = 0;
  if (delta != 0) {
    if (max == r) {
      h = 60 * positiveMod((g - b) / delta, 6);
    } else if (max == g) {
      h = 60 * ((b - r) / delta + 2);
    } else {
      h = 60 * ((r - g) / delta + 4);
    }
    if (h < 0) h += 360;
    // A non-zero delta puts l strictly between 0 and 1, so the divisor cannot be zero; greys skip
    // this and keep hue and saturation at 0.
    s = delta / (1 - std::abs(2 * l - 1));
  }
  return {h, s * 100, l * 100};
}

QColor ColorPaletteGenerator::hslToColor(double h, double s, double l) {
  const double c = (1 - std::abs(2 * l / 100 - 1)) * s / 100;
  const double x = c * (1 - std::abs(positiveMod(h / 60, 2) - 1));
  const double m = l / 100 - c / 2;
  double r = 0;
  double g = 0;
  double b = 0;
  if (h < 60) {
    r = c, g = x;
  } else if (h < 120) {
    r = x, g = c;
  } else if (h < 180) {
    g = c, b = x;
  } else if (h < 240) {
    g = x, b = c;
  } else if (h < 300) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  // std::lround rounds halves away from zero; the mask keeps the low byte.
  const auto channel = [m](double v) {
    return static_cast<int>(std::lround((v + m) * 255) & 0xFF);
  };
  return QColor::fromRgb(qRgba(channel(r), channel(g), channel(b), 255));
}

ThemePalette ColorPaletteGenerator::colorPaletteFromPrimary(const QColor& primary) {
  const HSLColorModel hsl = colorToHSL(primary);
  // The anchor is the first level nearest the primary's lightness.
  std::size_t anchor = 0;
  for (std::size_t i = 1; i < ThemePalette::kTones.size(); ++i) {
    if (std::abs(ThemePalette::kTones[i].level - hsl.lightness) <
        std::abs(ThemePalette::kTones[anchor].level - hsl.lightness)) {
      anchor = i;
    }
  }
  ThemePalette palette;
  palette.primaryColor = primary;
  const int anchorLevel = ThemePalette::kTones[anchor].level;
  for (std::size_t i = 0; i < ThemePalette::kTones.size(); ++i) {
    const auto& tone = ThemePalette::kTones[i];
    if (i == anchor) {
      // Stored as given, since a round trip through HSL could shift a channel by rounding and
      // would lose the alpha.
      palette.*tone.member = primary;
      continue;
    }
    // With an anchor level of 40 and a primary lightness of 43, level 90 becomes 93. The clamp
    // keeps tones off pure black and white, so several at one end may share a lightness.
    const double lightness = std::clamp(tone.level - anchorLevel + hsl.lightness, 5.0, 99.0);
    palette.*tone.member = hslToColor(hsl.hue, hsl.saturation, lightness);
  }
  return palette;
}

}  // namespace zunaro
