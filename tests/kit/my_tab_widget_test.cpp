/*
 * Checks one tab of a tab strip, then the strip that holds several tabs. Tabs are built from an
 * options struct, and later changes go through setOptions on the live widget, so the pulse tests
 * can tell a state that carries on from one that starts over. Most checks read geometry, colours
 * and flags straight from the widget; the contrast test at the end paints a whole page and
 * measures its pixels instead. A KitScope comes first in each test and so outlives the widgets
 * built after it.
 */
#include "kit2_fixture.h"
#include "support/kit_pair.h"
#include "support/test_support.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/my_tab_controller.h"
#include "widgets/kit/my_tab_widget.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace zunaro;

namespace {

struct BadgeCase {
  // Becomes the suffix of the test's name, and GoogleTest takes only letters, digits and
  // underscores there, with no two alike.
  const char* name;
  int counter;
  bool badge;
  const char* text;
};

class TabBadge : public ::testing::TestWithParam<BadgeCase> {};

// The text is compared only where a badge is due, so the empty strings of the rows for 0 and -3
// are never read. The limit lies between two rows: 99 is still written "99", while 100 becomes
// "99+".
TEST_P(TabBadge, CountIsWrittenUpTo99ThenAs99Plus) {
  const BadgeCase& c = GetParam();
  kit2::KitScope kit;
  MyTabWidget tab(
      {.value = QStringLiteral("0"), .label = QStringLiteral("Pedidos"), .counter = c.counter});
  EXPECT_EQ(tab.hasBadge(), c.badge);
  if (c.badge) {
    EXPECT_EQ(MyTabWidget::badgeText(c.counter), QString::fromLatin1(c.text));
  }
}

INSTANTIATE_TEST_SUITE_P(Counters, TabBadge,
                         ::testing::Values(BadgeCase{"Zero", 0, false, ""},
                                           BadgeCase{"Negative", -3, false, ""},
                                           BadgeCase{"Five", 5, true, "5"},
                                           BadgeCase{"NinetyNine", 99, true, "99"},
                                           BadgeCase{"Hundred", 100, true, "99+"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both tabs carry the same label, so their widths can differ only by the badge and the 8 pixels
// beside it. A tab without a counter must reserve neither, which is why its badge rectangle has to
// be empty.
TEST(MyTabWidget, NoBadgeMeansNoGap) {
  kit2::KitScope kit;
  MyTabWidget without({.label = QStringLiteral("Mesas")});
  MyTabWidget with({.label = QStringLiteral("Mesas"), .counter = 5});
  EXPECT_TRUE(without.badgeRect().isEmpty());
  EXPECT_NEAR(with.sizeHint().width() - without.sizeHint().width(), with.badgeRect().width() + 8,
              1.0);
}

TEST(MyTabWidget, TapHandsTheValueToTheOwner) {
  kit2::KitScope kit;
  std::vector<QString> taps;
  MyTabWidget tab({.value = QStringLiteral("2"),
                   .onTap = [&](const QString& v) { taps.push_back(v); },
                   .label = QStringLiteral("Online")});
  // No layout sizes this tab, so it takes its own hint before the click is aimed at its centre.
  tab.resize(tab.sizeHint());
  tab.show();
  QTest::mouseClick(&tab, Qt::LeftButton, Qt::NoModifier, tab.rect().center());
  // Comparing the whole list checks the value and also that one click reports exactly one tap.
  EXPECT_EQ(taps, std::vector<QString>{QStringLiteral("2")});
}

TEST(MyTabWidget, BadgePulsesOnlyWhileTheTabIsNotSelected) {
  kit2::KitScope kit;
  MyTabOptions options{.label = QStringLiteral("Online"), .isSelected = false, .counter = 3};
  MyTabWidget tab(options);
  tab.show();
  EXPECT_TRUE(tab.isPulsing());
  EXPECT_EQ(tab.badgeColor(), QColor(Qt::red));
  // The scale moves with time, so the test polls for it; isPulsing alone would not show that the
  // badge really grows.
  ASSERT_TRUE(testing_support::waitUntil([&] { return tab.badgeScale() > 1.01; }));

  // Selected: stops at once, normal size, palette tone at 90 %.
  options.isSelected = true;
  tab.setOptions(options);
  EXPECT_FALSE(tab.isPulsing());
  EXPECT_DOUBLE_EQ(tab.badgeScale(), 1.0);
  EXPECT_EQ(tab.badgeColor(), kit::withAlpha(kit.theme().themePalette().l902, 0.9));

  // Being unselected is not enough: with the counter at 0 there is no badge to pulse.
  options.isSelected = false;
  options.counter = 0;
  tab.setOptions(options);
  EXPECT_FALSE(tab.isPulsing());
}

TEST(MyTabWidget, RaisingTheCounterDoesNotRestartThePulse) {
  kit2::KitScope kit;
  MyTabOptions options{.label = QStringLiteral("Online"), .counter = 3};
  MyTabWidget tab(options);
  tab.show();
  ASSERT_TRUE(testing_support::waitUntil([&] { return tab.badgeScale() > 1.02; }));
  // The wait ended with the scale above 1.02, so the bound further down, this value less 0.02,
  // stays above 1.0. A badge put back at 1.0 by the new counter would fall below it, while a small
  // step back in a running pulse is still accepted.
  const double before = tab.badgeScale();
  options.counter = 4;
  tab.setOptions(options);
  EXPECT_TRUE(tab.isPulsing());
  // A restart would put the badge back at 1.0.
  EXPECT_GE(tab.badgeScale(), before - 0.02);
}

TEST(MyTabWidget, SelectedColoursAndUnselectedGrey) {
  kit2::KitScope kit;
  MyTabWidget selected({.label = QStringLiteral("Pedidos"), .isSelected = true});
  MyTabWidget unselected({.label = QStringLiteral("Mesas"), .isSelected = false});
  EXPECT_EQ(selected.pillColor(), kit.theme().primaryColor());
  EXPECT_EQ(selected.labelColor(), kit.theme().themePalette().l902);
  // With an alpha of 0 the unselected tab has no pill of its own, and whatever lies behind it
  // shows through.
  EXPECT_EQ(unselected.pillColor().alpha(), 0);
  // A neutral light grey, not the brand's tone.
  const QColor grey = unselected.labelColor();
  // Equal red, green and blue mean no tint at all; the lightness, on a scale to 255, then keeps
  // the grey a light one.
  EXPECT_EQ(grey.red(), grey.green());
  EXPECT_EQ(grey.green(), grey.blue());
  EXPECT_GT(grey.lightness(), 180);
}

// Three tabs each differ from the full one by at most one condition: the second lacks the text,
// the third is not selected. The label's side padding goes with the icon, 16 where it shows and 32
// on the selected tab without it.
TEST(MyTabWidget, HelpIconOnlyOnTheSelectedTabWithBothTexts) {
  kit2::KitScope kit;
  const QString title = QStringLiteral("Pedidos abertos");
  const QString text = QStringLiteral("Pedidos ainda não finalizados.");
  MyTabWidget full(
      {.label = QStringLiteral("A"), .isSelected = true, .helpTitle = title, .helpText = text});
  MyTabWidget titleOnly({.label = QStringLiteral("A"), .isSelected = true, .helpTitle = title});
  MyTabWidget unselected(
      {.label = QStringLiteral("A"), .isSelected = false, .helpTitle = title, .helpText = text});
  EXPECT_TRUE(full.showsHelp());
  EXPECT_EQ(full.labelSidePadding(), 16);
  EXPECT_FALSE(titleOnly.showsHelp());
  EXPECT_EQ(titleOnly.labelSidePadding(), 32);
  EXPECT_FALSE(unselected.showsHelp());
  // The button exists even where help is not offered. The tab itself is never shown here, so
  // isVisible would be false in either case; isHidden tells whether the button was hidden on its
  // own account.
  EXPECT_TRUE(unselected.helpButton()->isHidden());
  EXPECT_EQ(full.helpButton()->toolTip(), QStringLiteral("Informações Básicas"));
}

TEST(MyTabWidget, HelpIconOpensTheDialogWithoutTapping) {
  kit2::KitScope kit;
  QWidget window;
  int taps = 0;
  auto* tab = new MyTabWidget({.value = QStringLiteral("0"),
                               .onTap = [&](const QString&) { ++taps; },
                               .label = QStringLiteral("Pedidos"),
                               .isSelected = true,
                               .helpTitle = QStringLiteral("Pedidos abertos"),
                               .helpText = QStringLiteral("Os pedidos em andamento.")},
                              &window);
  tab->adjustSize();
  window.show();
  // The button sits inside the tab, so its click must not reach the tab's onTap as well; the count
  // of 0 right after it checks that.
  QTest::mouseClick(tab->helpButton(), Qt::LeftButton);
  EXPECT_EQ(taps, 0);
  ASSERT_NE(tab->helpDialog(), nullptr);
  AlertDialog* dialog = tab->helpDialog();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("title"))->text(),
            QStringLiteral("Pedidos abertos"));
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("message"))->text(),
            QStringLiteral("Os pedidos em andamento."));
  auto* back = dialog->findChild<QAbstractButton*>(QStringLiteral("confirm"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text(), QStringLiteral("Voltar"));
  // The dialog only informs, so "confirm", labelled "Voltar", is its one way out among the two
  // button names looked up.
  EXPECT_EQ(dialog->findChild<QAbstractButton*>(QStringLiteral("cancel")), nullptr);
  QTest::mouseClick(back, Qt::LeftButton);
  QPointer<AlertDialog> open = dialog;
  EXPECT_TRUE(kit2::closedAndGone(open));
  // Once the dialog has closed, the tab must no longer hand out a pointer to it.
  EXPECT_EQ(tab->helpDialog(), nullptr);
}

// The tabs are made without a parent and end up inside the "tabStrip" widget, which then owns
// them. The strip is as wide as both tabs plus 8 pixels, and its centre may be one pixel off
// because the coordinates are whole numbers.
TEST(MyTabController, CentresTheStripWithItsMargins) {
  kit2::KitScope kit;
  auto* a = new MyTabWidget({.label = QStringLiteral("Pedidos"), .isSelected = true});
  auto* b = new MyTabWidget({.label = QStringLiteral("Mesas"), .counter = 2});
  MyTabController controller({a, b});
  controller.resize(900, controller.sizeHint().height());
  controller.show();
  const QRect strip = controller.stripRect();
  EXPECT_EQ(strip.top(), 8);
  EXPECT_NEAR(strip.center().x(), controller.rect().center().x(), 1);
  EXPECT_EQ(strip.width(), a->width() + b->width() + 8);
  EXPECT_EQ(a->parentWidget()->objectName(), QStringLiteral("tabStrip"));
}

// The strip drawn over a white page (the product form) and over a black
// one: the text of an unselected label, as painted, reads at 4.5:1 at least
// against the strip behind it, also under the pointer.
struct StripCase {
  const char* name;
  // Colour of the page under the strip, as 0xAARRGGBB.
  QRgb page;
  bool hovered;
};

class UnselectedTabContrast : public testing::TestWithParam<StripCase> {};

TEST_P(UnselectedTabContrast, LabelPixelsReadAgainstTheStrip) {
  kit2::KitScope kit;
  auto* a = new MyTabWidget({.label = QStringLiteral("Pedidos"), .isSelected = true});
  auto* b = new MyTabWidget({.label = QStringLiteral("Mesas")});
  QWidget page;
  // The page fills itself with its palette's Window colour, so anything translucent in the strip
  // blends with the colour of the case.
  page.setAutoFillBackground(true);
  QPalette palette = page.palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(GetParam().page));
  page.setPalette(palette);
  auto* controller = new MyTabController({a, b}, &page);
  page.resize(900, controller->sizeHint().height());
  controller->resize(page.size());
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  if (GetParam().hovered) {
    // Four pixels from the left edge puts the pointer on the tab but away from its centre. The
    // enter event may arrive later, so the picture is taken only once the tab knows it is under
    // the mouse.
    QTest::mouseMove(b, QPoint(4, b->height() / 2));
    ASSERT_TRUE(testing_support::waitUntil([&] { return b->underMouse(); }));
  }
  // Grabbing the page rather than the tab gives the colours as blended on screen: label, tab,
  // strip and page together. The tab's rectangle is therefore mapped to page coordinates before
  // pixels are read.
  const QImage shot = page.grab().toImage();
  const QRect tab(b->mapTo(&page, QPoint()), b->size());
  // Behind the label: inside the tab, left of its text.
  const QColor behind = shot.pixelColor(tab.left() + 5, tab.center().y());
  // The label's strokes: the pixel of the tab farthest from what is behind.
  QColor text = behind;
  // Smoothed glyph edges mix the text with its background, so an average would understate the
  // contrast; the most distant pixel stands for a full stroke. If no label were painted, text
  // would stay equal to the background and fail the check.
  for (int y = tab.top(); y <= tab.bottom(); ++y) {
    for (int x = tab.left(); x <= tab.right(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      if (testing_support::pairContrast(pixel, behind) >
          testing_support::pairContrast(text, behind))
        text = pixel;
    }
  }
  EXPECT_GE(testing_support::pairContrast(text, behind), 4.5)
      << text.name().toStdString() << " on " << behind.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kit, UnselectedTabContrast,
                         testing::Values(StripCase{"WhitePage", 0xFFFFFFFF, false},
                                         StripCase{"WhitePageHovered", 0xFFFFFFFF, true},
                                         StripCase{"LightGreyPageHovered", 0xFFF2F2F2, true},
                                         StripCase{"BlackPage", 0xFF000000, false}),
                         [](const testing::TestParamInfo<StripCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
