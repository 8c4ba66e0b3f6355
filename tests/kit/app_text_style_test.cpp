/*
 * Checks the text widgets built by the AppTextStyle factories and the cancel and confirm row of
 * AlertButtons. The text tests mostly read the style back from widgets that are never shown; a
 * window is opened only where a click or a pixel is needed. The AlertButtons tests share a fixture
 * that sets up the application scope and its language, then lay the row out at a width of 600 and
 * check places, fills and taps. Factory results are held in unique_ptr because no parent widget
 * owns them.
 */
#include "kit_test_helpers_1.h"

#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"

#include <QDialog>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zunaro;
using kit_test::click;

namespace {

// fromRgba reads the number as alpha, red, green, blue, so the leading FF makes the colour opaque.
// It serves both as the expected text colour and as the outline of the value box.
const QColor kDark = QColor::fromRgba(0xFF232323);

TEST(AppTextStyle, NormalTextDefaults) {
  std::unique_ptr<KitText> text(AppTextStyle::normalText(QStringLiteral("Olá")));
  EXPECT_EQ(text->style().size, 16);
  EXPECT_EQ(text->style().weight, 400);
  EXPECT_EQ(text->style().color, kDark);
  EXPECT_EQ(text->style().height, 1.0);
  EXPECT_EQ(text->paddingTop(), 0);
  EXPECT_FALSE(text->isSelectable());
  // These two look at the widget's own font and palette, proving that the style was applied and
  // not merely stored.
  EXPECT_EQ(text->font().pixelSize(), 16);
  EXPECT_EQ(text->palette().color(QPalette::WindowText), kDark);
}

TEST(AppTextStyle, LabelTextIsBoldWithFiveAboveAndHelpSizes) {
  std::unique_ptr<QWidget> label(AppTextStyle::labelText(QStringLiteral("Nome")));
  // labelText returns a surrounding widget, so the text and the help icon are found by object
  // name. A renamed object would make these lookups return null.
  auto* text = label->findChild<KitText*>(QStringLiteral("label"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->style().weight, 700);
  EXPECT_EQ(text->style().size, 16);
  EXPECT_EQ(text->style().height, 1.5);
  EXPECT_EQ(text->paddingTop(), 5);
  // Without a help action there must be no icon at all, not just an inactive one.
  EXPECT_EQ(label->findChild<KitIconButton*>(QStringLiteral("help")), nullptr);

  int helps = 0;
  std::unique_ptr<QWidget> withHelp(
      AppTextStyle::labelText(QStringLiteral("Nome"), {.help = [&] { ++helps; }}));
  auto* help = withHelp->findChild<KitIconButton*>(QStringLiteral("help"));
  ASSERT_NE(help, nullptr);
  EXPECT_DOUBLE_EQ(help->options().size, 20.8);
  kit_test::show(withHelp.get(), {300, 40});
  click(help);
  EXPECT_EQ(helps, 1);

  std::unique_ptr<QWidget> small(
      AppTextStyle::labelText(QStringLiteral("Nome"), {.help = [] {}, .size = 14.4}));
  // A given size reaches the icon unscaled: 14.4 stays 14.4, while leaving it out gives the 20.8
  // checked above.
  EXPECT_DOUBLE_EQ(small->findChild<KitIconButton*>(QStringLiteral("help"))->options().size, 14.4);
}

TEST(AppTextStyle, LongLabelStaysOnOneLineWhileExpandibleWraps) {
  const QString longText =
      QStringLiteral("Um texto bastante longo que não cabe em uma linha estreita de modo algum");
  std::unique_ptr<QWidget> label(AppTextStyle::labelText(longText));
  std::unique_ptr<KitText> expandible(AppTextStyle::labelTextExpandible(longText));
  auto* line = label->findChild<KitText*>(QStringLiteral("label"));
  EXPECT_FALSE(line->wordWrap());
  EXPECT_TRUE(expandible->wordWrap());
  // At a width of 4000 the text fits on one line, which gives a reference height that does not
  // depend on the installed font. At 120 it must exceed two such lines less 4 pixels of slack;
  // with a line of 16 that would mean more than 28.
  const int oneLine = expandible->heightForWidth(4000);
  EXPECT_GT(expandible->heightForWidth(120), 2 * oneLine - 4);
  EXPECT_EQ(expandible->style().weight, 700);
}

TEST(AppTextStyle, TitleBigLinkAndSelectable) {
  std::unique_ptr<KitText> title(AppTextStyle::titleText(QStringLiteral("Pedidos")));
  EXPECT_EQ(title->style().size, 24);
  EXPECT_EQ(title->style().weight, 400);
  EXPECT_EQ(title->paddingTop(), 8);
  EXPECT_FALSE(title->isSelectable());
  std::unique_ptr<KitText> selectable(
      AppTextStyle::titleText(QStringLiteral("Pedidos"), {.selectable = true}));
  // Asks Qt's own interaction flags, so the option must have reached the label itself.
  EXPECT_TRUE(selectable->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

  std::unique_ptr<KitText> big(AppTextStyle::labelBig(QStringLiteral("R$ 10,00")));
  EXPECT_EQ(big->style().size, 32);
  EXPECT_EQ(big->style().weight, 900);
  EXPECT_DOUBLE_EQ(big->style().height, 1.2);

  std::unique_ptr<KitText> link(AppTextStyle::textLink(QStringLiteral("abrir"), 14));
  EXPECT_EQ(link->style().color, QColor::fromRgba(0xFF3399CB));
  EXPECT_EQ(link->style().weight, 500);
  EXPECT_TRUE(link->font().underline());
  EXPECT_TRUE(link->alignment().testFlag(Qt::AlignHCenter));
}

TEST(AppTextStyle, TextViewIsAFramedValueBox) {
  std::unique_ptr<QWidget> view(AppTextStyle::textView(QStringLiteral("123")));
  kit_test::show(view.get(), {200, 44});
  EXPECT_EQ(kit_test::pixel(view.get(), {100, 0}), kDark);  // the 1-wide outline on top
  // This point lies inside the frame, so it shows the background and not the outline.
  EXPECT_EQ(kit_test::pixel(view.get(), {180, 22}), QColor(Qt::white));
  EXPECT_EQ(view->layout()->contentsMargins(), QMargins(15, 10, 15, 10));
}

// The scope is a member, so it exists before SetUp loads the Portuguese texts and outlives the
// widgets made in a test body. The caption "Cancelar" depends on that language.
class AlertButtonsTest : public ::testing::Test {
 protected:
  AppScope scope;
  void SetUp() override { kit_test::withPortuguese(scope); }
};

TEST_F(AlertButtonsTest, CancelAndConfirmStandAtTheEnds) {
  int confirms = 0;
  int cancels = 0;
  AlertButtons buttons({.confirmText = QStringLiteral("Salvar"),
                        .onConfirm = [&] { ++confirms; },
                        .onCancel = [&] { ++cancels; }});
  kit_test::show(&buttons, {600, 90});
  ASSERT_NE(buttons.cancelButton(), nullptr);
  ASSERT_NE(buttons.confirmButton(), nullptr);
  EXPECT_EQ(buttons.cancelButton()->text(), QStringLiteral("Cancelar"));
  EXPECT_EQ(buttons.cancelButton()->fillColor(), KitTheme::current().tertiary);
  EXPECT_EQ(buttons.confirmButton()->fillColor(), KitTheme::current().secondary);
  // Sharing the 560 pixels between the margins evenly would give each button 280, so the row's
  // width alone does not keep it within 200.
  EXPECT_LE(buttons.cancelButton()->width(), 200);
  // mapTo turns a point of the button into one of the row, whatever containers lie between. The
  // left corner must be at 20; for confirm, the point at x = width is the edge just past its last
  // pixel, expected at 580.
  EXPECT_EQ(buttons.cancelButton()->mapTo(&buttons, QPoint(0, 0)).x(), 20);
  EXPECT_EQ(
      buttons.confirmButton()->mapTo(&buttons, QPoint(buttons.confirmButton()->width(), 0)).x(),
      600 - 20);
  click(buttons.confirmButton());
  click(buttons.cancelButton());
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(cancels, 1);
}

TEST_F(AlertButtonsTest, LoadingIgnoresTapsAndKeepsFills) {
  // Both actions raise the same counter, so a zero at the end proves that neither ran.
  int calls = 0;
  AlertButtons buttons({.confirmText = QStringLiteral("Salvar"),
                        .onConfirm = [&] { ++calls; },
                        .onCancel = [&] { ++calls; },
                        .isLoading = true});
  kit_test::show(&buttons, {600, 90});
  for (ButtonApp* button : {buttons.cancelButton(), buttons.confirmButton()}) {
    EXPECT_NE(button->dots(), nullptr);
    // Loading blocks taps without the grey look of a disabled button.
    EXPECT_FALSE(button->isGrey());
    click(button);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(buttons.cancelButton()->fillColor(), KitTheme::current().tertiary);
}

TEST_F(AlertButtonsTest, CancelWithoutActionClosesTheDialog) {
  int confirms = 0;
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  // No onCancel is given, so the button has to act on the dialog around it. The row belongs to the
  // dialog through its layout and needs no delete.
  auto* buttons =
      new AlertButtons({.confirmText = QStringLiteral("Ok"), .onConfirm = [&] { ++confirms; }});
  layout->addWidget(buttons);
  // The spy must be connected before the click, as it counts only signals sent after that.
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  dialog.resize(600, 100);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  click(buttons->cancelButton());
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(confirms, 0);
}

TEST_F(AlertButtonsTest, HiddenCancelPutsConfirmAtTheRightEnd) {
  AlertButtons buttons(
      {.confirmText = QStringLiteral("Ok"), .onConfirm = [] {}, .hideCancel = true});
  kit_test::show(&buttons, {600, 90});
  EXPECT_EQ(buttons.cancelButton(), nullptr);
  // Confirm keeps its place at the right end (600 - 20) instead of moving into the free space on
  // the left.
  EXPECT_EQ(
      buttons.confirmButton()->mapTo(&buttons, QPoint(buttons.confirmButton()->width(), 0)).x(),
      580);

  // The mirrored case: a hidden button is reported as null, and cancel stays at the left margin.
  AlertButtons onlyCancel(
      {.confirmText = QStringLiteral("Ok"), .onConfirm = [] {}, .hideConfirm = true});
  kit_test::show(&onlyCancel, {600, 90});
  EXPECT_EQ(onlyCancel.confirmButton(), nullptr);
  EXPECT_EQ(onlyCancel.cancelButton()->mapTo(&onlyCancel, QPoint(0, 0)).x(), 20);
}

}  // namespace
