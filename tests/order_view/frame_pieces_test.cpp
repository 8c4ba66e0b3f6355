// The order view's frame pieces: the tab bar's indicator and clamping, and
// the side buttons' looks by scheme and flags.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>

#include "widgets/kit/kit_theme.h"
#include "widgets/order_view/modern_button.h"
#include "widgets/order_view/order_view_tab_bar.h"

namespace frame_pieces_test {
namespace {

using zunaro::ButtonColorScheme;
using zunaro::KitTheme;
using zunaro::ModernButton;
using zunaro::ModernButtonOptions;
using zunaro::OrderViewTabBar;

// Each row fits -1 + 2 * index / (count - 1), with the index first clamped to the tabs there are:
// index 1 of 3 gives -1 + 2 * 1 / 2 = 0, and index 7 of 2 is drawn as index 1, giving 1. With one
// tab or none the divisor would be zero or negative, so those rows fix the answer at -1.
TEST(OrderViewTabBarRules, IndicatorAlignmentRunsFromMinusOneToPlusOne) {
  struct Case {
    const char* name;
    int index;
    int count;
    double alignment;
  } cases[] = {
      {"single tab stays left", 0, 1, -1},
      {"no tabs stays left", 3, 0, -1},
      {"two tabs: items at the left", 0, 2, -1},
      {"two tabs: summary at the right", 1, 2, 1},
      {"three tabs: middle", 1, 3, 0},
      {"three tabs: audit log at the right", 2, 3, 1},
      {"beyond the last tab draws the last", 7, 2, 1},
      {"a negative index draws the first", -4, 3, -1},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(OrderViewTabBar::indicatorAlignment(c.index, c.count), c.alignment) << c.name;
  }
  // The clamp ends at count - 1, so 9 of 3 becomes 2. With no tabs that bound would be -1, and the
  // result must still be 0.
  EXPECT_EQ(OrderViewTabBar::clampedIndex(9, 3), 2);
  EXPECT_EQ(OrderViewTabBar::clampedIndex(-1, 3), 0);
  EXPECT_EQ(OrderViewTabBar::clampedIndex(5, 0), 0);
}

// The numbers follow from a 300 wide bar with three tabs: a slot is 100, and 20 off each side
// leaves 60. The alignment then moves the slot over the remaining 200, so -1 starts at 0 + 20, 0
// at 100 + 20, and 1 at 200 + 20, which ends at 280.
TEST(OrderViewTabBarRules, IndicatorIsAThirdWideLessMarginsAtTheBottom) {
  const QSizeF bar(300, 46);
  const QRectF left = OrderViewTabBar::indicatorRect(-1, 3, bar);
  EXPECT_DOUBLE_EQ(left.left(), 20);
  EXPECT_DOUBLE_EQ(left.width(), 100 - 40);
  EXPECT_DOUBLE_EQ(left.height(), 3);
  // The bottom edge equals the bar's height, so the 3 high strip covers y 43 to 46.
  EXPECT_DOUBLE_EQ(left.bottom(), 46);
  const QRectF middle = OrderViewTabBar::indicatorRect(0, 3, bar);
  EXPECT_DOUBLE_EQ(middle.left(), 120);
  const QRectF right = OrderViewTabBar::indicatorRect(1, 3, bar);
  EXPECT_DOUBLE_EQ(right.right(), 280);
  // Without tabs the slot is the whole width.
  EXPECT_DOUBLE_EQ(OrderViewTabBar::indicatorRect(-1, 0, bar).width(), 260);
}

TEST(OrderViewTabBarWidget, TapsReportTheIndexAndTheIndicatorSlidesInAQuarterSecond) {
  std::vector<int> tapped;
  OrderViewTabBar bar({QStringLiteral("itens"), QStringLiteral("resumo")}, 0,
                      [&](int index) { tapped.push_back(index); });
  bar.resize(400, bar.sizeHint().height());
  bar.show();
  // The window has to be on screen before the clicks and the slide below can be relied on.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  // The first index is drawn in place: no slide runs from some other position when the bar
  // appears.
  EXPECT_DOUBLE_EQ(bar.currentAlignment(), -1);

  // The click point comes from the bar's own segment, so the test does not depend on how the 400
  // pixels are shared out.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.segmentRect(1).center());
  EXPECT_EQ(tapped, std::vector<int>{1});
  // The bar keeps nothing: the owner's index is what it draws.
  EXPECT_EQ(bar.selected(), 0);

  bar.setSelected(1);
  // Both checks run before the event loop turns again, so the slide has started but cannot have
  // reached 1 yet.
  EXPECT_TRUE(bar.isSliding());
  EXPECT_LT(bar.currentAlignment(), 1);
  // The extra 150 ms is slack for a slow machine; waiting just the slide's length could catch it a
  // frame short of the end.
  QTest::qWait(OrderViewTabBar::kSlideMs + 150);
  EXPECT_FALSE(bar.isSliding());
  EXPECT_DOUBLE_EQ(bar.currentAlignment(), 1);

  // An index past the end draws the last tab; a third tab moves it to the
  // middle position's right end.
  bar.setSelected(5);
  // Only the drawn index is clamped, the given 5 is kept. That is why adding a third label moves
  // the drawn index from 1 to 2 without another setSelected call.
  EXPECT_EQ(bar.shownIndex(), 1);
  bar.setLabels({QStringLiteral("itens"), QStringLiteral("resumo"), QStringLiteral("logs")});
  EXPECT_EQ(bar.shownIndex(), 2);
}

// ---- the side button --------------------------------------------------------

KitTheme buttonTheme(bool dark) {
  // Each colour is different and none is a default-looking value, so a scheme that reads the wrong
  // field fails its row.
  KitTheme theme;
  theme.palette.l20 = QColor(0x11, 0x22, 0x33);
  theme.palette.l802 = QColor(0xAA, 0xBB, 0xCC);
  theme.secondary = QColor(0x40, 0x80, 0x20);
  theme.outline = QColor(0x70, 0x70, 0x70);
  // The surface is the one field that differs between the two themes, so the neutral scheme's
  // choice between its greys has to come from it.
  if (dark) theme.surface = QColor(0x12, 0x12, 0x12);
  return theme;
}

TEST(ModernButtonLook, SchemesGiveTheirBaseColours) {
  const KitTheme light = buttonTheme(false);
  const KitTheme dark = buttonTheme(true);
  struct Case {
    const char* name;
    ButtonColorScheme scheme;
    // A reference, so the themes must be declared before the table and outlive it.
    const KitTheme& theme;
    // Written as 0xAARRGGBB; the leading FF makes the comparison with rgba() check that the base
    // colour is opaque too.
    QRgb base;
  } cases[] = {
      {"primary is tone 20", ButtonColorScheme::primary, light, 0xFF112233},
      {"second is the secondary colour", ButtonColorScheme::secondary, light, 0xFF408020},
      {"tertiary is tone 85", ButtonColorScheme::tertiary, light, 0xFFAABBCC},
      {"fourth is grey 700 in a light theme", ButtonColorScheme::neutral, light, 0xFF616161},
      {"fourth is grey 400 in a dark theme", ButtonColorScheme::neutral, dark, 0xFFBDBDBD},
      {"fifth is the outline colour", ButtonColorScheme::outline, light, 0xFF707070},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModernButton::schemeColor(c.scheme, c.theme).rgba(), c.base) << c.name;
  }
  KitTheme noOutline = light;
  // A default QColor is invalid, which is how a theme says it has no outline colour; the scheme
  // then falls back to onSurface.
  noOutline.outline = QColor();
  EXPECT_EQ(ModernButton::schemeColor(ButtonColorScheme::outline, noOutline), noOutline.onSurface);
}

// The rows show how the flags combine: filled alone decides the gradient, while either filled or
// raised is enough for the strong border and the coloured shadow.
TEST(ModernButtonLook, FlagsDecideGradientBorderAndShadow) {
  const KitTheme theme = buttonTheme(false);
  const QColor base(0x11, 0x22, 0x33);
  struct Case {
    const char* name;
    bool filled;
    bool raised;
    bool disabled;
    double endAlpha;  // of the fill's bottom right
    double borderWidth;
    double borderAlpha;
    double shadowBlur;
    bool coloredShadow;
  } cases[] = {
      {"plain: base, thin faint border, light black shadow", false, false, false, 1.0, 1, 0.3, 4,
       false},
      {"filled: gradient to 85 %, 1.5 at 50 %, coloured blur 8", true, false, false, 0.85, 1.5, 0.5,
       8, true},
      {"raised: plain fill with the strong border and shadow", false, true, false, 1.0, 1.5, 0.5, 8,
       true},
      {"filled and raised: as filled", true, true, false, 0.85, 1.5, 0.5, 8, true},
  };
  for (const Case& c : cases) {
    // The scheme is left at its default, and the expected base is tone 20, so this also fixes
    // primary as the default scheme.
    ModernButtonOptions options;
    options.filled = c.filled;
    options.raised = c.raised;
    options.disabled = c.disabled;
    const ModernButton::Look look = ModernButton::lookFor(options, theme);
    // rgb() leaves the alpha out, so the start colour is compared by hue only; the gradient's
    // fading is checked on the end colour's alpha below.
    EXPECT_EQ(look.fillStart.rgb(), base.rgb()) << c.name;
    // Alphas are compared with a tolerance because a colour stores them as integers: 0.3 in 8 bits
    // is 76 or 77 of 255, never exactly 0.3.
    EXPECT_NEAR(look.fillEnd.alphaF(), c.endAlpha, 0.01) << c.name;
    EXPECT_DOUBLE_EQ(look.borderWidth, c.borderWidth) << c.name;
    EXPECT_NEAR(look.border.alphaF(), c.borderAlpha, 0.01) << c.name;
    EXPECT_DOUBLE_EQ(look.shadowBlur, c.shadowBlur) << c.name;
    // Compares two booleans, so a black shadow that should be coloured and a coloured one that
    // should be black both fail.
    EXPECT_EQ(look.shadow.rgb() == base.rgb(), c.coloredShadow) << c.name;
    if (c.coloredShadow) {
      EXPECT_NEAR(look.shadow.alphaF(), 0.3, 0.01) << c.name;
      EXPECT_DOUBLE_EQ(look.shadowOffset, 4) << c.name;
    }
    EXPECT_NEAR(look.splash.alphaF(), 0.2, 0.01) << c.name;
    EXPECT_NEAR(look.highlight.alphaF(), 0.1, 0.01) << c.name;
  }
}

TEST(ModernButtonLook, ContentIsBlackOnTertiaryOnlyAndDisabledDropsTheShadow) {
  const KitTheme theme = buttonTheme(false);
  for (ButtonColorScheme scheme :
       {ButtonColorScheme::primary, ButtonColorScheme::secondary, ButtonColorScheme::tertiary,
        ButtonColorScheme::neutral, ButtonColorScheme::outline}) {
    ModernButtonOptions options;
    options.scheme = scheme;
    // Filled is set on purpose: an enabled filled button has a gradient, so equal start and end
    // colours below prove that disabling removes it.
    options.filled = true;
    const QColor expected = scheme == ButtonColorScheme::tertiary ? Qt::black : Qt::white;
    EXPECT_EQ(ModernButton::lookFor(options, theme).content, expected) << int(scheme);
    options.disabled = true;
    const ModernButton::Look disabled = ModernButton::lookFor(options, theme);
    EXPECT_EQ(disabled.shadow.alpha(), 0) << int(scheme);
    EXPECT_EQ(disabled.fillStart, disabled.fillEnd) << int(scheme);
    // Equal red and blue stand in for grey. The primary base has 0x11 and 0x33 there, so a
    // disabled button that kept its scheme's colour would fail.
    EXPECT_EQ(disabled.fillStart.red(), disabled.fillStart.blue()) << "grey " << int(scheme);
  }
}

TEST(ModernButtonWidget, DisabledIgnoresTapsEnabledCallsOnce) {
  int taps = 0;
  ModernButtonOptions options;
  options.label = QStringLiteral("adicionar_produto");
  // Both buttons count into the same variable, so the final 1 means one tap from the enabled
  // button and still none from the disabled one.
  options.onTap = [&] { ++taps; };
  options.disabled = true;
  ModernButton disabled(options);
  disabled.resize(200, 48);
  disabled.show();
  QTest::mouseClick(&disabled, Qt::LeftButton, {}, disabled.rect().center());
  EXPECT_EQ(taps, 0);
  options.disabled = false;
  // A second button is built from the changed options, so the enabled case does not depend on
  // switching a live button over.
  ModernButton enabled(options);
  enabled.resize(200, 48);
  enabled.show();
  QTest::mouseClick(&enabled, Qt::LeftButton, {}, enabled.rect().center());
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace frame_pieces_test
