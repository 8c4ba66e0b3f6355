#include "kit2_fixture.h"

#include <array>

#include "models/theme_palette.h"
#include "widgets/kit/kit_theme.h"

using namespace zunaro;

namespace {

struct BrandCase {
  const char* name;
  const char* primary;
  const char* tertiary;
  QRgb expectedPrimary;
  QRgb expectedTertiary;
  QRgb expectedL50;  // the primary's tone at lightness 50
};

// The thirteen tones of a palette, lightest last, against hand-written values.
void expectTones(const ThemePalette& palette, const std::array<QRgb, 13>& expected) {
  const struct {
    const char* label;
    QColor ThemePalette::*tone;
  } tones[] = {
      {"l10", &ThemePalette::l10}, {"l20", &ThemePalette::l20},   {"l30", &ThemePalette::l30},
      {"l40", &ThemePalette::l40}, {"l50", &ThemePalette::l50},   {"l60", &ThemePalette::l60},
      {"l70", &ThemePalette::l70}, {"l80", &ThemePalette::l80},   {"l802", &ThemePalette::l802},
      {"l90", &ThemePalette::l90}, {"l902", &ThemePalette::l902}, {"l97", &ThemePalette::l97},
      {"l99", &ThemePalette::l99},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((palette.*tones[i].tone).rgba(), expected[i]) << tones[i].label;
  }
}

class KitThemeBrand : public ::testing::TestWithParam<BrandCase> {};

TEST_P(KitThemeBrand, TakesTheSignedInCompanysColours) {
  const BrandCase& row = GetParam();
  kit2::KitScope kit;
  User user;
  user.id = 5;
  user.company.id = 2;
  user.company.primaryColor = QString::fromUtf8(row.primary);
  user.company.tertiaryColor = QString::fromUtf8(row.tertiary);
  kit.auth().setUser(user);
  const KitTheme& theme = KitTheme::current();
  EXPECT_EQ(theme.primary, QColor::fromRgba(row.expectedPrimary));
  EXPECT_EQ(theme.tertiary, QColor::fromRgba(row.expectedTertiary));
  EXPECT_EQ(theme.secondary, QColor::fromRgba(0xFF000000));
  EXPECT_EQ(theme.outline, QColor::fromRgba(0xFF00C19D));
  EXPECT_EQ(theme.palette.l50, QColor::fromRgba(row.expectedL50));
}

INSTANTIATE_TEST_SUITE_P(Rows, KitThemeBrand,
                         ::testing::Values(
                             // Lightness 40.4 anchors at l40; l50 sits 10 points lighter.
                             BrandCase{"EightDigitsWithAlpha", "FF8E24AA", "80D32F2F", 0xFF8E24AA,
                                       0x80D32F2F, 0xFFB02ED3},
                             BrandCase{"SixDigitsAfterAHashAreOpaque", "#2E7D32", "#FFA000",
                                       0xFF2E7D32, 0xFFFFA000, 0xFF52BF57},
                             BrandCase{"FiveDigitsGiveTheDefault", "12345", "FFD9A21B", 0xFF1E487B,
                                       0xFFD9A21B, 0xFF3278CD},
                             BrandCase{"NotHexGivesTheDefault", "roxo", "", 0xFF1E487B, 0xFFD9A21B,
                                       0xFF3278CD}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KitTheme, FollowsTheSessionAndFallsBackToTheDefaultBrand) {
  kit2::KitScope kit;
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF1E487B));
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Roxo"), QStringLiteral("FF8E24AA"));
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF8E24AA));
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Verde"), QStringLiteral("FF2E7D32"));
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF2E7D32));
  kit.signOut();
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF1E487B));
  EXPECT_EQ(KitTheme::current().tertiary, QColor::fromRgba(0xFFD9A21B));
}

TEST(KitTheme, WithoutASessionHolderTheDefaultBrand) {
  AppScope scope;
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF1E487B));
  EXPECT_EQ(KitTheme::current().secondary, QColor::fromRgba(0xFF000000));
}

TEST(KitTheme, BrandPaletteIsThemeProvidersNotTheSessions) {
  kit2::KitScope kit;
  // ThemeProvider takes the company's colours when first read and then only
  // at initColors.
  kit.window();
  kit.theme();
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Verde"), QStringLiteral("FF2E7D32"));
  EXPECT_EQ(KitTheme::brandPrimary(), QColor::fromRgba(0xFF1E487B));
  kit.theme().initColors();
  EXPECT_EQ(KitTheme::brandPrimary(), QColor::fromRgba(0xFF2E7D32));
  // 0xFF2E7D32 is hue 123, saturation 46.2, lightness 33.5: it anchors at
  // l30 and stays itself there; the others are shifted by 3.5 points, and
  // the two lightest both reach the ceiling of 99.
  expectTones(KitTheme::brandPalette(),
              {0xFF133214, 0xFF205823, 0xFF2E7D32, 0xFF3CA241, 0xFF52BF57, 0xFF77CD7B, 0xFF9CDB9F,
               0xFFC2E8C4, 0xFFD4EFD6, 0xFFE7F6E8, 0xFFFAFDFA, 0xFFFBFEFB, 0xFFFBFEFB});
}

TEST(KitTheme, DefaultBrandPaletteBeforeAnySignIn) {
  kit2::KitScope kit;
  kit.window();
  kit.theme();
  // 0xFF1E487B: hue 213, saturation 60.8, lightness 30 exactly, so every
  // tone has its own level as lightness.
  expectTones(KitTheme::brandPalette(),
              {0xFF0A1829, 0xFF143052, 0xFF1E487B, 0xFF2860A4, 0xFF3278CD, 0xFF5B93D7, 0xFF84AEE1,
               0xFFADC9EB, 0xFFC2D7F0, 0xFFD6E4F5, 0xFFEBF2FA, 0xFFF3F7FC, 0xFFFBFCFE});
}

}  // namespace
