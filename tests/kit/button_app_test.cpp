/*
 * Tests the kit's push buttons: how ButtonApp looks and reacts in each state, and how the action,
 * edit, delete and store buttons dress up an inner button reached through button(). Two
 * parameterised suites run tables of states and dot sizes; the other tests build one or two
 * buttons and read back options, hints, pixels or tap counts. Each test creates its AppScope
 * before its widgets, so the scope outlives them. The store test also replaces the URL launcher
 * with a recording fake.
 */
#include "kit_test_helpers_1.h"

#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "widgets/kit/action_button.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/button_app_delete.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/button_app_store.h"
#include "widgets/kit/jumping_dots.h"
#include "widgets/kit/kit_icon_text.h"
#include "widgets/kit/kit_theme.h"

#include <QApplication>
#include <QLabel>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace zunaro;
using kit_test::click;
using kit_test::pixel;

namespace {

// Grey is the expected fill of a button that cannot be used. Blue is passed in as the colour, so a
// kept fill can be told from a greyed one.
const QColor kGrey = QColor::fromRgba(0xFFA3A3A3);
const QColor kBlue = QColor::fromRgba(0xFF1E487B);

// One row of the state table: the three inputs, then the expected fill and whether a tap gets
// through. The name also becomes the end of the test's name.
struct GreyCase {
  const char* name;
  bool withAction;
  bool disabled;
  bool loading;
  bool expectGrey;
  bool expectCalled;
};

class ButtonAppStates : public ::testing::TestWithParam<GreyCase> {};

TEST_P(ButtonAppStates, FillAndTapFollowTheState) {
  AppScope scope;
  const GreyCase& c = GetParam();
  int calls = 0;
  ButtonApp::Options options;
  // Without an action the callback stays empty, and that alone must turn the button grey.
  if (c.withAction) options.onPressed = [&] { ++calls; };
  options.text = QStringLiteral("Salvar");
  options.color = kBlue;
  options.width = 160;
  options.isDisabled = c.disabled;
  options.isLoading = c.loading;
  ButtonApp button(std::move(options));
  kit_test::show(&button);

  EXPECT_EQ(button.height(), 50);
  EXPECT_EQ(button.width(), 160);
  // The pointer may rest over the new window; sample without the hover tint.
  QEvent leave(QEvent::Leave);
  // sendEvent delivers at once, so the hover state is gone before the pixel is read. It does not
  // take ownership, which is why the event may live on the stack.
  QApplication::sendEvent(&button, &leave);
  // Sampled near the left edge, away from caption and dots.
  EXPECT_EQ(pixel(&button, {8, 25}), c.expectGrey ? kGrey : kBlue);
  click(&button);
  EXPECT_EQ(calls, c.expectCalled ? 1 : 0);
  // Dots exist exactly when loading is set, even in the row where the button is disabled as well
  // and drawn grey.
  EXPECT_EQ(button.dots() != nullptr, c.loading);
}

// The rows fix the precedence: a missing action or the disabled flag gives grey, loading alone
// keeps the fill, and disabled beats loading. None but the first lets a tap through. The names are
// used in test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Kit, ButtonAppStates,
    ::testing::Values(GreyCase{"usable", true, false, false, false, true},
                      GreyCase{"withoutActionIsGreyAndInert", false, false, false, true, false},
                      GreyCase{"disabledIsGreyAndInert", true, true, false, true, false},
                      GreyCase{"loadingKeepsFillButIgnoresTaps", true, false, true, false, false},
                      GreyCase{"disabledWinsOverLoadingColour", true, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonApp, DefaultsAreTheKitLook) {
  AppScope scope;
  ButtonApp button({.onPressed = [] {}, .text = QStringLiteral("Ok")});
  // Read from the size hint, so the default height holds before any layout or window exists.
  EXPECT_EQ(button.sizeHint().height(), 50);
  EXPECT_EQ(button.options().radius, 7);
  EXPECT_EQ(button.fillColor(), KitTheme::current().secondary);
  const KitTextStyle caption = button.captionStyle();
  EXPECT_EQ(caption.color, QColor(Qt::white));
  EXPECT_EQ(caption.size, 16);
  EXPECT_EQ(caption.weight, 600);
}

TEST(ButtonApp, SpaceKeyPressesLikeATap) {
  AppScope scope;
  int calls = 0;
  ButtonApp button({.onPressed = [&] { ++calls; }, .text = QStringLiteral("Ok"), .width = 100});
  kit_test::show(&button);
  button.setFocus();
  // keyClick sends a press and a release, and the pair must count as one tap.
  QTest::keyClick(&button, Qt::Key_Space);
  EXPECT_EQ(calls, 1);
}

// An empty width means that the button is given none, which is a case of its own and not a width
// of zero.
struct DotCase {
  const char* name;
  std::optional<int> width;
  double expected;
};

class ButtonAppDots : public ::testing::TestWithParam<DotCase> {};

TEST_P(ButtonAppDots, DotSizeIsWidthOverEightCappedAtSix) {
  AppScope scope;
  ButtonApp button({.onPressed = [] {},
                    .text = QStringLiteral("x"),
                    .width = GetParam().width,
                    .isLoading = true});
  ASSERT_NE(button.dots(), nullptr);
  // The size is the smaller of width / 8 and 6. A width of 80 would give 10 and is cut to 6, 24
  // gives 3, and no width counts as 42 and gives 5.25, so the division must not drop the fraction.
  EXPECT_DOUBLE_EQ(button.dots()->options().size, GetParam().expected);
  EXPECT_EQ(button.dots()->options().color, QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Kit, ButtonAppDots,
                         ::testing::Values(DotCase{"width80Capped", 80, 6},
                                           DotCase{"width24", 24, 3},
                                           DotCase{"noWidthUses42", std::nullopt, 5.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonApp, LoadingDrawsWhiteDotsInsteadOfTheCaption) {
  AppScope scope;
  ButtonApp button({.onPressed = [] {},
                    .text = QStringLiteral("Salvar"),
                    .color = kBlue,
                    .width = 120,
                    .isLoading = true});
  kit_test::show(&button);
  EXPECT_TRUE(kit_test::drawsColour(&button, Qt::white));
  // setOptions replaces the whole set: leaving out isLoading switches it off, and colour and width
  // have to be repeated to stay. The caption is emptied because its white letters would otherwise
  // be found by the colour search below.
  button.setOptions({.onPressed = [] {}, .text = QString(), .color = kBlue, .width = 120});
  EXPECT_EQ(button.dots(), nullptr);
  EXPECT_FALSE(kit_test::drawsColour(&button, Qt::white));
}

// A holder's busy flag turned on and off: the dots come and go, the caption
// and the action stay, and the same flag again keeps the running dots.
TEST(ButtonApp, SetLoadingTogglesTheDotsOnly) {
  AppScope scope;
  int taps = 0;
  ButtonApp button(
      {.onPressed = [&taps] { ++taps; }, .text = QStringLiteral("Salvar"), .color = kBlue});
  kit_test::show(&button);
  button.setLoading(true);
  JumpingDots* dots = button.dots();
  ASSERT_NE(dots, nullptr);
  button.setLoading(true);
  // The same address shows that the repeated call did not build new dots, which would restart
  // their animation.
  EXPECT_EQ(button.dots(), dots);
  EXPECT_EQ(button.options().text, QStringLiteral("Salvar"));
  // The pointer taken above must not be followed after this, since the button no longer holds
  // those dots.
  button.setLoading(false);
  EXPECT_EQ(button.dots(), nullptr);
  EXPECT_EQ(button.fillColor(), kBlue);
  click(&button);
  EXPECT_EQ(taps, 1);
}

// The button becomes the parent of the child it is given, so the plain new needs no delete. Its
// width hint equals the child's own, which shows that neither the icon nor the caption adds to it.
TEST(ButtonApp, ChildWinsOverIconAndCaption) {
  AppScope scope;
  auto* child = new QLabel(QStringLiteral("child"));
  ButtonApp button({.onPressed = [] {},
                    .text = QStringLiteral("caption"),
                    .child = child,
                    .icon = KitPainting::icon(QStringLiteral("add"))});
  EXPECT_EQ(child->parentWidget(), &button);
  EXPECT_EQ(button.sizeHint().width(), child->sizeHint().width());
}

TEST(ButtonApp, IconWithoutCaptionHasNoGap) {
  AppScope scope;
  ButtonApp iconOnly(
      {.onPressed = [] {}, .text = QString(), .icon = KitPainting::icon(QStringLiteral("add"))});
  // The icon alone takes 30. The gap of 5 is added only when a caption follows, so "A" gives its
  // text width + 5 + 30.
  EXPECT_EQ(iconOnly.sizeHint().width(), 30);
  ButtonApp withCaption({.onPressed = [] {},
                         .text = QStringLiteral("A"),
                         .icon = KitPainting::icon(QStringLiteral("add"))});
  // Measured with size 16 and weight 600, the default caption style; another font would give a
  // different width. The tolerance of 1 below absorbs rounding.
  const int captionWidth =
      QFontMetrics(KitPainting::font(16, 600)).horizontalAdvance(QStringLiteral("A"));
  EXPECT_NEAR(withCaption.sizeHint().width(), captionWidth + 5 + 30, 1);
}

// White and black are the two extremes of the fill, so the test fixes which content colour goes
// with each but not where between them the switch happens.
TEST(ActionButton, ContentContrastsWithTheFill) {
  AppScope scope;
  ActionButton white({.text = QStringLiteral("Novo"),
                      .onPressed = [] {},
                      .tooltip = QStringLiteral("t"),
                      .color = QColor(Qt::white),
                      .icon = KitPainting::icon(QStringLiteral("add"))});
  EXPECT_EQ(white.contentColor(), QColor::fromRgba(0xFF232323));
  ActionButton black({.text = QStringLiteral("Novo"),
                      .onPressed = [] {},
                      .tooltip = QStringLiteral("t"),
                      .color = QColor(Qt::black),
                      .icon = KitPainting::icon(QStringLiteral("add"))});
  EXPECT_EQ(black.contentColor(), QColor(Qt::white));
}

TEST(ActionButton, IsThirtyHighWithMarginsTooltipAndTertiaryFill) {
  AppScope scope;
  int calls = 0;
  ActionButton action({.text = QStringLiteral("Novo"),
                       .onPressed = [&] { ++calls; },
                       .tooltip = QStringLiteral("Adicionar"),
                       .icon = KitPainting::icon(QStringLiteral("add"))});
  kit_test::show(&action);
  EXPECT_EQ(action.button()->height(), 30);
  EXPECT_EQ(action.button()->toolTip(), QStringLiteral("Adicionar"));
  EXPECT_EQ(action.button()->geometry().left(), 20);
  // QRect::right() is the last column inside the rectangle, hence the extra 1. In a widget 140
  // wide, a button covering columns 20 to 119 leaves 140 - 119 - 1 = 20.
  EXPECT_EQ(action.width() - action.button()->geometry().right() - 1, 20);
  // No colour was passed, so this is the default fill. It is written as a number instead of being
  // read from the theme, so a changed default has to be changed here too.
  EXPECT_EQ(action.button()->fillColor(), QColor::fromRgba(0xFFD9A21B));
  click(action.button());
  EXPECT_EQ(calls, 1);
}

TEST(ButtonAppEditDelete, ShapeAndColours) {
  AppScope scope;
  // Separate counters show that each button runs its own action and not the other's.
  int edits = 0;
  int deletes = 0;
  ButtonAppEdit edit({.onPressed = [&] { ++edits; }, .text = QStringLiteral("Editar")});
  ButtonAppDelete remove({.onPressed = [&] { ++deletes; }, .text = QStringLiteral("Excluir")});
  kit_test::show(&edit, {140, 33});
  kit_test::show(&remove, {140, 33});
  EXPECT_EQ(edit.button()->height(), 33);
  // 14 / 3 has no exact binary value, so the radius is compared with a tiny tolerance.
  EXPECT_NEAR(edit.button()->options().radius, 14.0 / 3.0, 1e-9);
  EXPECT_EQ(edit.button()->fillColor(), KitTheme::current().secondary);
  EXPECT_EQ(remove.button()->fillColor(), KitTheme::current().error);
  click(edit.button());
  click(remove.button());
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(deletes, 1);
}

// Stands in for the host's launcher. It notes each address before answering, so refused ones are
// recorded too, and it refuses only the app's own scheme, and only while acceptScheme is false.
class FakeLauncher : public UrlLauncherPlugin {
 public:
  bool launch(const QUrl& url) override {
    opened.append(url.toString());
    return acceptScheme || url.scheme() != QStringLiteral("zunaroonline");
  }
  bool acceptScheme{false};
  QStringList opened;
};

TEST(StoreButtons, OpenTheAppOrFallBackToTheStorePage) {
  AppScope scope;
  // The launcher the host registers, found through the scope's directory.
  PluginRegistrar registrar;
  auto owned = std::make_unique<FakeLauncher>();
  // The reference is taken before ownership moves to the registrar. The object itself stays where
  // it is, so the test can still read and change it while the registrar lives.
  FakeLauncher& launcher = *owned;
  registrar.registerPlugin(UrlLauncherPlugin::kRegistrationName, std::move(owned));
  scope.get<PluginDirectory>().setRegistrar(&registrar);
  // The lookup goes by plugin type through the directory, the same object that was registered
  // above being the one whose records are checked.
  auto* found = scope.get<PluginDirectory>().find<UrlLauncherPlugin>();
  ButtonGooglePlay play(found);
  ButtonAppStore store(found);
  kit_test::show(&play, {220, 65});
  EXPECT_EQ(play.button()->height(), 65);
  EXPECT_EQ(play.button()->fillColor(), QColor(Qt::black));
  click(play.button());
  // The order matters: the app's address is tried first, and the store page follows only because
  // the launcher refused it.
  EXPECT_EQ(launcher.opened,
            (QStringList{QStringLiteral("zunaroonline://"), ButtonGooglePlay::storeLink()}));

  // Clearing the list keeps the first button's addresses out of the second check. With the scheme
  // accepted, the one entry proves that the store page was not opened as well.
  launcher.opened.clear();
  launcher.acceptScheme = true;
  kit_test::show(&store, {220, 65});
  click(store.button());
  EXPECT_EQ(launcher.opened, QStringList{QStringLiteral("zunaroonline://")});
}

}  // namespace
