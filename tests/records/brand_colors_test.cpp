/*
 * Checks the colour arithmetic behind a company's brand: reading its hex text, picking a readable
 * text colour, converting to and from HSL, and deriving a palette of tones from one primary.
 * Expected values come from two JSON fixtures or are written in the tests, and colours are
 * compared as eight-digit ARGB text so that alpha counts too. Palette tests walk
 * ThemePalette::kTones, whose entries pair a label and a level with a pointer to the palette's
 * member.
 */
#include "settings_records_fixtures.h"

#include "utils/app_colors.h"
#include "utils/color_palette_generator.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using settings_records_test::caseName;
using settings_records_test::str;

// fromRgba keeps the alpha byte, which the QColor(QRgb) constructor would ignore. Text that is not
// hex makes toUInt return 0, a fully transparent black.
QColor argb(const Json& hex) {
  return QColor::fromRgba(str(hex).toUInt(nullptr, 16));
}
// Leading zeros are lost when the number is printed, so a colour with alpha 00 would come out as
// six digits without the padding.
std::string hex(const QColor& c) {
  return QString::number(c.rgba(), 16).toUpper().rightJustified(8, u'0').toStdString();
}

class BrandColors : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = settings_records_test::loadFixture(QStringLiteral("brand_colors.json"));
    // A fatal failure in SetUp keeps the test body from running, so cases() is not reached with a
    // fixture that failed to load.
    ASSERT_TRUE(fixture_.is_object());
  }
  const JsonArray& cases(const char* key) { return fixture_.at(key).as_array(); }
  Json fixture_;
};

TEST_F(BrandColors, FromCompanyHexReadsTheTextOrFallsBack) {
  for (const Json& c : cases("fromCompanyHex")) {
    EXPECT_EQ(hex(AppColors::fromCompanyHex(str(c.at("text")), AppColors::kDefaultPrimary)),
              str(c.at("expected")).toStdString())
        << caseName(c);
  }
}

TEST_F(BrandColors, ContrastingTextColourFollowsLuminance) {
  for (const Json& c : cases("contrastingText")) {
    EXPECT_EQ(hex(AppColors::getContrastingTextColor(argb(c.at("background")))),
              str(c.at("expected")).toStdString())
        << caseName(c);
  }
  EXPECT_EQ(hex(AppColors::getContrastingTextColor(QColor())), "FF232323") << "invalid colour";
}

TEST_F(BrandColors, HslConversionsBothWays) {
  for (const Json& c : cases("colorToHSL")) {
    const HSLColorModel hsl = ColorPaletteGenerator::colorToHSL(argb(c.at("color")));
    const auto& expected = c.at("hsl").as_array();
    EXPECT_NEAR(hsl.hue, expected[0].to_number<double>(), 1e-9) << caseName(c);
    EXPECT_NEAR(hsl.saturation, expected[1].to_number<double>(), 1e-9) << caseName(c);
    EXPECT_NEAR(hsl.lightness, expected[2].to_number<double>(), 1e-9) << caseName(c);
  }
  for (const Json& c : cases("hslToColor")) {
    const auto& in = c.at("hsl").as_array();
    EXPECT_EQ(hex(ColorPaletteGenerator::hslToColor(
                  in[0].to_number<double>(), in[1].to_number<double>(), in[2].to_number<double>())),
              str(c.at("expected")).toStdString())
        << caseName(c);
  }
}

TEST(BrandPalette, TonesOfBrandColours) {
  const Json fixture = settings_records_test::loadFixture(QStringLiteral("brand_palettes.json"));
  ASSERT_TRUE(fixture.is_object());
  for (const Json& c : fixture.at("palettes").as_array()) {
    const QColor primary = argb(c.at("primary"));
    const ThemePalette palette = ColorPaletteGenerator::colorPaletteFromPrimary(primary);
    EXPECT_EQ(palette.primaryColor, primary) << caseName(c);
    for (const auto& tone : ThemePalette::kTones) {
      EXPECT_EQ(hex(palette.*tone.member), str(c.at("tones").at(tone.label)).toStdString())
          << caseName(c) << " " << tone.label;
    }
    // The anchor names the tone where the primary itself belongs. That slot must hold the exact
    // colour given, not one recomputed through HSL and rounded.
    const QString anchor = str(c.at("anchor"));
    for (const auto& tone : ThemePalette::kTones) {
      if (anchor == QLatin1String(tone.label)) {
        EXPECT_EQ(palette.*tone.member, primary) << caseName(c) << " anchor is the primary";
      }
    }
  }
}

TEST(BrandPalette, RedTonesSitAtTheirNominalLevels) {
  const ThemePalette palette = ColorPaletteGenerator::colorPaletteFromPrimary(Qt::red);
  for (const auto& tone : ThemePalette::kTones) {
    // Lightness is (max + min) / 510, so rounding both channels by half a byte shifts it by at
    // most 1/510, about 0.2 points; 0.25 leaves room for that.
    EXPECT_NEAR(AppColors::lightnessLevel(palette.*tone.member) * 100, tone.level, 0.25)
        << tone.label;
  }
}

TEST(BrandPalette, BlackAndWhiteAreClampedGreys) {
  const ThemePalette black = ColorPaletteGenerator::colorPaletteFromPrimary(Qt::black);
  EXPECT_EQ(black.l10, QColor(Qt::black));
  // Black itself takes the 10 slot and the other tones keep their distance from it: 20 - 10 gives
  // 0.10 and 99 - 10 gives 0.89. White is anchored at 99, so its l10 lands at 1 - 0.89 = 0.11.
  EXPECT_NEAR(AppColors::lightnessLevel(black.l20), 0.10, 0.003);
  EXPECT_NEAR(AppColors::lightnessLevel(black.l99), 0.89, 0.003);
  const ThemePalette white = ColorPaletteGenerator::colorPaletteFromPrimary(Qt::white);
  EXPECT_EQ(white.l99, QColor(Qt::white));
  EXPECT_NEAR(AppColors::lightnessLevel(white.l10), 0.11, 0.003);
  for (const auto& tone : ThemePalette::kTones) {
    const QColor c = white.*tone.member;
    EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << tone.label;
  }
}

TEST(HarmoniousColors, StayWithinTheirBands) {
  // A count of zero or less gives an empty list.
  EXPECT_TRUE(AppColors::generateHarmoniousColors(0, Qt::red).isEmpty());
  EXPECT_TRUE(AppColors::generateHarmoniousColors(-3, Qt::red).isEmpty());
  for (const QColor& base : {QColor(Qt::white), QColor(Qt::black), QColor::fromRgba(0xFF01D595)}) {
    const QList<QColor> colors = AppColors::generateHarmoniousColors(40, base);
    ASSERT_EQ(colors.size(), 40);
    for (const QColor& c : colors) {
      EXPECT_EQ(c.alpha(), 255);
      const HSLColorModel hsl = ColorPaletteGenerator::colorToHSL(c);
      // Channels are rounded to bytes, so allow a little slack on the bands.
      EXPECT_GE(hsl.lightness, 40 - 0.5);
      EXPECT_LE(hsl.lightness, 70 + 0.5);
      // Saturation gets more slack because it is divided by the widest channel spread its
      // lightness allows: at lightness 70 that is 153 bytes, so one byte is already about 0.65
      // points.
      EXPECT_GE(hsl.saturation, 60 - 1.5);
      EXPECT_LE(hsl.saturation, 90 + 1.5);
    }
  }
}

TEST(LightnessLevel, FractionOfTheHslLightness) {
  struct Row {
    const char* name;
    QRgb color;
    double expected;
  };
  const Row rows[] = {
      {"white", 0xFFFFFFFF, 1.0},
      {"black", 0xFF000000, 0.0},
      {"brand blue", 0xFF1E487B, 0.3},
      // (255 + 102) / 510: the picker's limit itself, which QColor's own
      // lightnessF() misses (0.7000076).
      {"light red on the limit", 0xFFFF6666, 0.7},
  };
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(AppColors::lightnessLevel(QColor::fromRgba(row.color)), row.expected)
        << row.name;
  }
  // EXPECT_DOUBLE_EQ tolerates a few units in the last place, so the strict comparison is checked
  // separately: 357 / 510 must not exceed 0.7, while the grey at 362 / 510, about 0.71, must.
  EXPECT_FALSE(AppColors::lightnessLevel(QColor::fromRgba(0xFFFF6666)) > 0.7);
  EXPECT_GT(AppColors::lightnessLevel(QColor::fromRgba(0xFFB5B5B5)), 0.7);
}

}  // namespace
