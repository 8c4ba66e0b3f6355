#include "kit2_fixture.h"
#include "utils/color_palette_generator.h"
#include "widgets/kit/kit_theme.h"

using namespace zunaro;

namespace {

struct BrandCase {
  const char* name;
  const char* primary;
  const char* tertiary;
  QRgb expectedPrimary;
  QRgb expectedTertiary;
};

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
  EXPECT_EQ(
      theme.palette.l50,
      ColorPaletteGenerator::colorPaletteFromPrimary(QColor::fromRgba(row.expectedPrimary)).l50);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KitThemeBrand,
    ::testing::Values(
        BrandCase{"EightDigitsWithAlpha", "FF8E24AA", "80D32F2F", 0xFF8E24AA, 0x80D32F2F},
        BrandCase{"SixDigitsAfterAHashAreOpaque", "#2E7D32", "#FFA000", 0xFF2E7D32, 0xFFFFA000},
        BrandCase{"FiveDigitsGiveTheDefault", "12345", "FFD9A21B", 0xFF1E487B, 0xFFD9A21B},
        BrandCase{"NotHexGivesTheDefault", "roxo", "", 0xFF1E487B, 0xFFD9A21B}),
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
  EXPECT_EQ(KitTheme::brandPalette().l50,
            ColorPaletteGenerator::colorPaletteFromPrimary(QColor::fromRgba(0xFF2E7D32)).l50);
}

}  // namespace
