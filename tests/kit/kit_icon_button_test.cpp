/*
 * Checks an icon button by its pixels, its size and its reaction to the mouse. The look tests
 * paint a button into a transparent image with drawn() and either compare whole images or take the
 * most opaque pixel with strongest(), which stands for the icon's colour. The tap test shows its
 * buttons and counts callbacks and clicked signals after simulated mouse events. Each test creates
 * a KitScope before its buttons, so the scope outlives them.
 */
#include "kit2_fixture.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"

#include <QImage>
#include <QSignalSpy>

using namespace zunaro;

namespace {

// The button drawn alone on a transparent image: its icon's pixels only.
QImage drawn(KitIconButton& button) {
  QImage image(button.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Passing DrawChildren alone drops DrawWindowBackground, which render() includes by default.
  // With a background, the pixels around the icon would be opaque too.
  button.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

// The most opaque pixel of the image.
QColor strongest(const QImage& image) {
  // Starts at alpha 0, so a blank drawing returns a transparent colour and fails the callers'
  // alpha checks. Smoothed edge pixels lose to the solid inside of the icon.
  QColor best(Qt::transparent);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > best.alpha()) best = c;
    }
  }
  return best;
}

struct LookCase {
  const char* name;
  KitIcon symbol;
  const char* iconName;  // a kit icon drawn tinted; empty: none
  QRgb color;
  double opacity;
  // Bounds on a 0 to 255 scale: opacity 0.5 gives about 127.5, inside 120 to 135.
  int minAlpha;
  int maxAlpha;
};

class KitIconButtonLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(KitIconButtonLook, DrawsTheIconInItsColour) {
  const LookCase& row = GetParam();
  kit2::KitScope kit;
  KitIconButton::Options options{.size = 24, .color = QColor::fromRgba(row.color)};
  options.symbol = row.symbol;
  if (*row.iconName) options.icon = KitPainting::icon(QString::fromLatin1(row.iconName));
  options.opacity = row.opacity;
  KitIconButton button(options);
  const QColor pixel = strongest(drawn(button));
  EXPECT_GE(pixel.alpha(), row.minAlpha);
  EXPECT_LE(pixel.alpha(), row.maxAlpha);
  const QColor expected = QColor::fromRgba(row.color);
  // A tolerance of 3 absorbs the rounding of channels when a colour is blended at partial opacity.
  EXPECT_NEAR(pixel.red(), expected.red(), 3);
  EXPECT_NEAR(pixel.green(), expected.green(), 3);
  EXPECT_NEAR(pixel.blue(), expected.blue(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KitIconButtonLook,
    ::testing::Values(LookCase{"DrawnSymbol", KitIcon::Close, "", 0xFFD32F2F, 1.0, 250, 255},
                      LookCase{"TintedIcon", KitIcon::None, "close", 0xFF1E487B, 1.0, 250, 255},
                      LookCase{"OpacityScalesTheColour", KitIcon::HelpOutline, "", 0xFF1E487B, 0.5,
                               120, 135}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KitIconButton, TheSymbolWinsOverAnIcon) {
  kit2::KitScope kit;
  KitIconButton both({.icon = KitPainting::icon(QStringLiteral("eye")), .symbol = KitIcon::Close});
  KitIconButton symbol({.symbol = KitIcon::Close});
  KitIconButton icon({.icon = KitPainting::icon(QStringLiteral("eye"))});
  EXPECT_EQ(drawn(both), drawn(symbol));
  // Shows that the symbol and the icon differ, without which the equality above would prove
  // nothing.
  EXPECT_NE(drawn(both), drawn(icon));
  // setIcon puts the icon in place of the symbol.
  both.setIcon(KitPainting::icon(QStringLiteral("eye")));
  EXPECT_EQ(both.kitIcon(), KitIcon::None);
  EXPECT_EQ(drawn(both), drawn(icon));
}

TEST(KitIconButton, SizeIsTheIconWithItsPaddingOnEverySide) {
  kit2::KitScope kit;
  KitIconButton back({.symbol = KitIcon::ArrowBack, .size = 30, .padding = 8});
  // 30 for the icon plus 8 on both sides is 46. Below, 14.4 without padding becomes 15, so
  // fractions round up.
  EXPECT_EQ(back.size(), QSize(46, 46));
  EXPECT_EQ(back.sizeHint(), QSize(46, 46));
  KitIconButton eye({.icon = KitPainting::icon(QStringLiteral("eye")), .size = 14.4, .padding = 0});
  EXPECT_EQ(eye.size(), QSize(15, 15));
}

TEST(KitIconButton, ATapCallsOnPressedAndClickedOnceAndADragAwayNeither) {
  kit2::KitScope kit;
  int presses = 0;
  KitIconButton button({.symbol = KitIcon::Close, .onPressed = [&] { ++presses; }});
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicked.count(), 1);

  // Pressed, then released outside: no tap.
  QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, button.rect().center());
  // The counts stay at 1 from the first click, because a release outside the button cancels the
  // press.
  QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicked.count(), 1);

  // The right button does nothing either.
  QTest::mouseClick(&button, Qt::RightButton);
  EXPECT_EQ(presses, 1);

  // Without onPressed a tap only emits clicked.
  KitIconButton bare({.symbol = KitIcon::Close});
  QSignalSpy bareClicked(&bare, &QAbstractButton::clicked);
  bare.show();
  QTest::mouseClick(&bare, Qt::LeftButton);
  EXPECT_EQ(bareClicked.count(), 1);
}

TEST(KitIconButton, ColourAndOpacityChangeAfterConstruction) {
  kit2::KitScope kit;
  // Starts black, so a setColor that changed nothing would leave green at 0 and miss the expected
  // 125.
  KitIconButton button({.symbol = KitIcon::HelpOutline, .color = Qt::black});
  button.setColor(QColor::fromRgba(0xFF2E7D32));
  button.setOpacity(0.7);
  // color() gives back the opaque colour that was set; the opacity shows in the painted alpha
  // alone, near 178.
  EXPECT_EQ(button.color(), QColor::fromRgba(0xFF2E7D32));
  const QColor pixel = strongest(drawn(button));
  EXPECT_NEAR(pixel.alpha(), qRound(255 * 0.7), 4);
  EXPECT_NEAR(pixel.green(), 0x7D, 3);
}

}  // namespace
