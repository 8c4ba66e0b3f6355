/*
 * Drives the kit's input widgets with key presses, clicks and clipboard pastes, then reads back
 * their state and painted pixels. InputApp is built from an Options value around a
 * TextEditingController: entered text passes the emoji filter, then the formatters, and reaches
 * the controller and onChanged, while text set on the controller flows back into the editor
 * without a report. InputClicable takes no typing; it shows a value or hint and reports taps. Each
 * widget test opens its AppScope before creating a widget, so the scope outlives them.
 */
#include "kit_test_helpers_1.h"

#include "widgets/kit/emoji_filter.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "utils/text_editing_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zunaro;
using kit_test::click;
using kit_test::pixel;

namespace {

TEST(InputApp, PasswordShowsBulletsAndTheEyeFlipsThem) {
  AppScope scope;
  TextEditingController controller(QStringLiteral("abcd"));
  InputApp field({.controller = &controller, .isPassword = true, .showClear = true});
  kit_test::show(&field, {300, 60});
  EXPECT_TRUE(field.obscured());
  // Four characters in the controller give four bullets (U+2022).
  EXPECT_EQ(field.displayText(), QString(4, QChar(0x2022)));
  EXPECT_TRUE(field.eyeButton()->isVisible());
  EXPECT_FALSE(field.clearButton()->isVisible());  // a password field has no clear icon

  click(field.eyeButton());
  EXPECT_FALSE(field.obscured());
  EXPECT_EQ(field.displayText(), QStringLiteral("abcd"));
  click(field.eyeButton());
  EXPECT_EQ(field.displayText(), QString(4, QChar(0x2022)));
}

TEST(InputApp, LaterPasswordChangeDoesNotResetTheHiddenState) {
  AppScope scope;
  TextEditingController controller(QStringLiteral("ab"));
  InputApp field({.controller = &controller, .isPassword = true});
  click(field.eyeButton());
  // setOptions takes a whole Options value, so a change starts from a copy of the current one; a
  // fresh value would drop the controller.
  InputApp::Options again = field.options();
  again.isPassword = true;
  field.setOptions(again);
  // The click on the eye revealed the text, and being told again that this is a password field
  // must not undo the user's choice.
  EXPECT_FALSE(field.obscured());
}

TEST(InputApp, TypingReportsEachChangeAndWritesTheController) {
  AppScope scope;
  TextEditingController controller;
  QStringList changes;
  InputApp field(
      {.controller = &controller, .onChanged = [&](const QString& t) { changes.append(t); }});
  kit_test::show(&field, {300, 60});
  QTest::keyClicks(field.lineEdit(), QStringLiteral("ab"));
  // Each key reports the whole text so far, not the character typed: "a", then "ab".
  EXPECT_EQ(changes, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
  EXPECT_EQ(controller.text(), QStringLiteral("ab"));

  // The owner sets the text: the field shows it and reports nothing.
  controller.setText(QStringLiteral("xyz"));
  EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("xyz"));
  EXPECT_EQ(changes.size(), 2);
}

TEST(InputApp, SubmitCallsEditingCompleteThenSubmitted) {
  AppScope scope;
  TextEditingController controller;
  QStringList calls;
  InputApp field(
      {.controller = &controller,
       .onSubmitted = [&](const QString& t) { calls.append(QStringLiteral("submitted:") + t); },
       .onEditingComplete = [&] { calls.append(QStringLiteral("complete")); }});
  kit_test::show(&field, {300, 60});
  QTest::keyClicks(field.lineEdit(), QStringLiteral("x"));
  QTest::keyClick(field.lineEdit(), Qt::Key_Return);
  // One Return triggers both callbacks, and the list comparison fixes their order as well as their
  // number.
  EXPECT_EQ(calls, (QStringList{QStringLiteral("complete"), QStringLiteral("submitted:x")}));
}

TEST(InputApp, MaxLengthRefusesMoreWithoutACounter) {
  AppScope scope;
  TextEditingController controller;
  InputApp field({.controller = &controller, .maxLength = 3});
  kit_test::show(&field, {300, 60});
  QTest::keyClicks(field.lineEdit(), QStringLiteral("abcd"));
  // The fourth key is refused outright: "abcd" under a limit of 3 leaves "abc", and the controller
  // and the editor must agree on it.
  EXPECT_EQ(controller.text(), QStringLiteral("abc"));
  EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("abc"));
  // No counter: the field is the box alone, the hidden error line takes no room.
  EXPECT_EQ(field.errorText(), nullptr);
  EXPECT_EQ(field.height(), field.box()->height());
}

// One paste: the clipboard text, whether emoji are blocked, and what the controller should hold
// afterwards. The name becomes part of the test's name, so it must be unique and use only letters,
// digits or underscores.
struct EmojiCase {
  const char* name;
  QString pasted;
  bool block;
  QString expected;
};

class InputAppEmoji : public ::testing::TestWithParam<EmojiCase> {};

TEST_P(InputAppEmoji, PasteKeepsWordsAndDropsEmojiWhenBlocked) {
  AppScope scope;
  const EmojiCase& c = GetParam();
  TextEditingController controller;
  InputApp field({.controller = &controller, .blockEmoji = c.block});
  kit_test::show(&field, {300, 60});
  QApplication::clipboard()->setText(c.pasted);
  field.lineEdit()->setFocus();
  QTest::keyClick(field.lineEdit(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(controller.text(), c.expected);
}

// Only the emoji code points go, never the spaces around them, so "bom", emoji, "dia" keeps two
// spaces. The flag is two regional indicators, U+1F1E7 and U+1F1F7, and goes together with the
// joiner U+200D, leaving "abc". The cup, U+2615, is dropped while the accented letters stay.
INSTANTIATE_TEST_SUITE_P(
    Kit, InputAppEmoji,
    ::testing::Values(EmojiCase{"blocked", QStringLiteral("bom \U0001F600 dia"), true,
                                QStringLiteral("bom  dia")},
                      EmojiCase{"allowed", QStringLiteral("bom \U0001F600 dia"), false,
                                QStringLiteral("bom \U0001F600 dia")},
                      EmojiCase{"flagAndJoiner", QStringLiteral("a\U0001F1E7\U0001F1F7b\u200Dc"),
                                true, QStringLiteral("abc")},
                      EmojiCase{"accentsStay", QStringLiteral("pão ☕ café"), true,
                                QStringLiteral("pão  café")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmojiFilter, MatchesWholeCodePointsOfEveryRange) {
  // First and last code point of each range, plus U+200D and U+20E3, which stand alone. Those
  // above U+FFFF take two UTF-16 units in a QString, so a filter that looked at single QChars
  // would miss them.
  for (char32_t c :
       {0x1F600, 0x1F64F, 0x1F300, 0x1F5FF, 0x1F680, 0x1F6FF, 0x1F1E0, 0x1F1FF, 0x2600,  0x26FF,
        0x2700,  0x27BF,  0xFE00,  0xFE0F,  0x1F900, 0x1F9FF, 0x200D,  0x20E3,  0xE0020, 0xE007F}) {
    EXPECT_TRUE(EmojiFilter::isEmoji(c)) << std::hex << static_cast<unsigned>(c);
  }
  // Neighbours just outside the ranges: U+1F650 follows U+1F64F, U+25FF precedes U+2600, and
  // U+E001F precedes U+E0020. The last two are the plain letters A and ã.
  for (char32_t c : {0x1F650, 0x25FF, 0x27C0, 0x1FA00, 0xE001F, 0x41, 0xE3}) {
    EXPECT_FALSE(EmojiFilter::isEmoji(c)) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(InputApp, ErrorTurnsTheUnfocusedOutlineRedAndShowsBelow) {
  AppScope scope;
  TextEditingController controller;
  InputApp field({.controller = &controller, .error = QStringLiteral("Campo obrigatório")});
  kit_test::show(&field, {300, 80});
  // Focus has a colour of its own, so it is taken away to check the outline of an idle field.
  field.lineEdit()->clearFocus();
  EXPECT_EQ(field.outlineColor(), KitTheme::current().error);
  // Fatal on purpose: the lines below dereference the pointer, which is null when there is no
  // error.
  ASSERT_NE(field.errorText(), nullptr);
  EXPECT_TRUE(field.errorText()->isVisible());
  EXPECT_EQ(field.errorText()->fullText(), QStringLiteral("Campo obrigatório"));
  // The outline is drawn on the box's left edge, halfway down.
  const QColor edge = pixel(field.box(), {0, field.box()->height() / 2});
  // Loose bounds instead of an exact colour, which leaves room for an edge pixel blended with what
  // lies around it.
  EXPECT_GT(edge.red(), 120);
  EXPECT_LT(edge.green(), 80);
}

TEST(InputApp, OutlineFollowsFocusAndColours) {
  AppScope scope;
  TextEditingController controller;
  const QColor focus = QColor::fromRgba(0xFF00AA00);
  const QColor idle = QColor::fromRgba(0xFF0000AA);
  InputApp field({.controller = &controller, .borderColor = focus, .enabledBorderColor = idle});
  kit_test::show(&field, {300, 60});
  field.lineEdit()->clearFocus();
  EXPECT_EQ(field.outlineColor(), idle);
  field.activateWindow();
  // A widget has keyboard focus only in an active window, so without this wait the focus colour
  // might be checked on a field that is still idle.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  field.lineEdit()->setFocus();
  ASSERT_TRUE(field.lineEdit()->hasFocus());
  EXPECT_EQ(field.outlineColor(), focus);
}

TEST(InputApp, AFocusedFieldInErrorKeepsItsRedOutline) {
  AppScope scope;
  TextEditingController controller;
  const QColor focus = QColor::fromRgba(0xFF00AA00);
  InputApp field({.controller = &controller,
                  .error = QStringLiteral("E-mail inválido!"),
                  .borderColor = focus});
  kit_test::show(&field, {300, 80});
  field.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  field.lineEdit()->setFocus();
  ASSERT_TRUE(field.lineEdit()->hasFocus());
  // The error outranks the focus colour, even one the caller chose.
  EXPECT_EQ(field.outlineColor(), KitTheme::current().error);
  // Corrected: the error goes and the focus colour comes back.
  InputApp::Options cleared = field.options();
  cleared.error.clear();
  field.setOptions(cleared);
  // Only the error was cleared in the copy and the field still has focus, so the caller's border
  // colour applies again.
  EXPECT_EQ(field.outlineColor(), focus);
}

// A holder's error set on a field the user is typing in: the line comes
// and goes, and what was typed and the field's other options stay.
TEST(InputApp, SetErrorShowsAndClearsTheLineOnly) {
  AppScope scope;
  TextEditingController controller;
  InputApp field({.controller = &controller, .maxLength = 4});
  kit_test::show(&field, {300, 80});
  QTest::keyClicks(field.lineEdit(), QStringLiteral("abc"));
  field.setError(QStringLiteral("Campo obrigatório"));
  ASSERT_NE(field.errorText(), nullptr);
  EXPECT_EQ(field.errorText()->fullText(), QStringLiteral("Campo obrigatório"));
  EXPECT_EQ(field.outlineColor(), KitTheme::current().error);
  EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("abc"));
  EXPECT_EQ(field.options().maxLength, 4);
  field.setError(QString());
  EXPECT_EQ(field.errorText(), nullptr);
  QTest::keyClicks(field.lineEdit(), QStringLiteral("de"));
  // Shows that the limit of 4 still acts after both setError calls: "d" fits after "abc" and "e"
  // is refused.
  EXPECT_EQ(controller.text(), QStringLiteral("abcd"));
}

TEST(InputApp, DisabledAndEnabledFills) {
  AppScope scope;
  TextEditingController controller;
  InputApp disabled({.controller = &controller, .enabled = false});
  InputApp enabled({.controller = &controller});
  kit_test::show(&disabled, {300, 60});
  kit_test::show(&enabled, {300, 60});
  EXPECT_EQ(pixel(disabled.box(), kit_test::centreOf(disabled.box()) + QPoint(100, 0)),
            QColor::fromRgba(0xFFC2C2C2));
  EXPECT_EQ(disabled.outlineColor(), QColor::fromRgba(0xFFEEEEEE));
  EXPECT_FALSE(disabled.lineEdit()->isEnabled());
  EXPECT_EQ(pixel(enabled.box(), kit_test::centreOf(enabled.box()) + QPoint(100, 0)),
            QColor(Qt::white));
}

TEST(InputApp, ClearIconCallsOnClear) {
  AppScope scope;
  TextEditingController controller(QStringLiteral("abc"));
  int clears = 0;
  InputApp field({.controller = &controller, .showClear = true, .onClear = [&] { ++clears; }});
  kit_test::show(&field, {300, 60});
  ASSERT_TRUE(field.clearButton()->isVisible());
  // The colour is ARGB: alpha 0xBC is 188 of 255, so the icon is partly see-through.
  EXPECT_EQ(field.clearButton()->options().color, QColor::fromRgba(0xBC232323));
  EXPECT_EQ(field.clearButton()->options().size, 18);
  click(field.clearButton());
  EXPECT_EQ(clears, 1);
}

TEST(InputApp, FormattersRunAfterTheEmojiFilter) {
  AppScope scope;
  TextEditingController controller;
  QStringList seen;
  InputApp field({.controller = &controller,
                  .inputFormatters = {[&](const QString&, const QString& next) {
                    seen.append(next);
                    return next.toUpper();
                  }},
                  .blockEmoji = true});
  kit_test::show(&field, {300, 60});
  QApplication::clipboard()->setText(QStringLiteral("a\U0001F600b"));
  field.lineEdit()->setFocus();
  QTest::keyClick(field.lineEdit(), Qt::Key_V, Qt::ControlModifier);
  // A single entry proves two things: the emoji was gone before the formatter saw the text, and
  // the formatter's own "AB" was not sent through it a second time.
  EXPECT_EQ(seen, QStringList{QStringLiteral("ab")});
  EXPECT_EQ(controller.text(), QStringLiteral("AB"));
}

TEST(InputApp, SeveralLinesUseATextAreaWithTheSameRules) {
  AppScope scope;
  TextEditingController controller;
  QStringList changes;
  InputApp field({.controller = &controller,
                  .onChanged = [&](const QString& t) { changes.append(t); },
                  .textInputAction = InputApp::TextInputAction::newline,
                  .maxLines = 3,
                  .maxLength = 5,
                  .blockEmoji = true});
  kit_test::show(&field, {300, 120});
  // Exactly one of the two editors exists; with maxLines at 3 it is the text area, and lineEdit is
  // null.
  ASSERT_EQ(field.lineEdit(), nullptr);
  ASSERT_NE(field.textEdit(), nullptr);
  field.textEdit()->setFocus();
  QTest::keyClicks(field.textEdit(), QStringLiteral("ab"));
  QTest::keyClick(field.textEdit(), Qt::Key_Return);
  QTest::keyClicks(field.textEdit(), QStringLiteral("cdef"));
  // The line break counts towards the limit of 5: "ab" and the break make 3, "cd" fills it, and
  // "ef" is refused.
  EXPECT_EQ(controller.text(), QStringLiteral("ab\ncd"));
  EXPECT_EQ(changes.last(), QStringLiteral("ab\ncd"));
  controller.setText(QStringLiteral("x"));
  EXPECT_EQ(field.textEdit()->toPlainText(), QStringLiteral("x"));
}

// A text area is one stop of a form: Tab and Shift+Tab leave it, as they
// leave a one-line field, instead of typing a tab into the text.
TEST(InputApp, TabLeavesATextAreaAndTypesNothing) {
  AppScope scope;
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  // Qt's default tab order follows construction, so the three fields must be created in this order
  // for the area to sit between its neighbours. The form owns them as their parent.
  auto* before = new QLineEdit(&form);
  TextEditingController controller;
  auto* area = new InputApp({.controller = &controller, .maxLines = 3}, &form);
  auto* after = new QLineEdit(&form);
  layout->addWidget(before);
  layout->addWidget(area);
  layout->addWidget(after);
  kit_test::show(&form, {300, 240});
  ASSERT_NE(area->textEdit(), nullptr);
  area->textEdit()->setFocus();
  QTest::keyClicks(area->textEdit(), QStringLiteral("sem sal"));
  QTest::keyClick(area->textEdit(), Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus());
  area->textEdit()->setFocus();
  QTest::keyClick(area->textEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(before->hasFocus());
  // A tab typed by either key press would show up here.
  EXPECT_EQ(controller.text(), QStringLiteral("sem sal"));
}

TEST(InputClicable, ShowsValueOrHintAndCallsOnTap) {
  AppScope scope;
  int taps = 0;
  InputClicable empty({.onTap = [&] { ++taps; }});
  kit_test::show(&empty, {300, 47});
  EXPECT_EQ(empty.box()->height(), 47);
  EXPECT_TRUE(empty.shownText()->fullText().isEmpty());
  click(empty.box());
  EXPECT_EQ(taps, 1);

  InputClicable hinted({.onTap = [] {}, .hint = QStringLiteral("Escolha")});
  EXPECT_EQ(hinted.shownText()->fullText(), QStringLiteral("Escolha"));
  EXPECT_EQ(hinted.shownText()->style().color, QColor::fromRgba(0xFFBAB6B6));

  // A value that is set but empty still counts as a value: the hint stays hidden and the text
  // takes the value's dark colour. Only a value left unset, as in the case before, falls back to
  // the hint and its grey.
  InputClicable emptyValue({.onTap = [] {}, .value = QString(), .hint = QStringLiteral("Escolha")});
  EXPECT_EQ(emptyValue.shownText()->fullText(), QString());
  EXPECT_EQ(emptyValue.shownText()->style().color, QColor::fromRgba(0xFF232323));

  InputClicable valued(
      {.onTap = [] {}, .value = QStringLiteral("Mesa 4"), .hint = QStringLiteral("Escolha")});
  EXPECT_EQ(valued.shownText()->fullText(), QStringLiteral("Mesa 4"));
}

TEST(InputClicable, ColourBlockClearAndError) {
  AppScope scope;
  int taps = 0;
  int clears = 0;
  InputClicable field({.onTap = [&] { ++taps; },
                       .value = QStringLiteral("Azul"),
                       .onClear = [&] { ++clears; },
                       .error = QStringLiteral("Obrigatório"),
                       .color = QColor(Qt::blue)});
  kit_test::show(&field, {300, 80});
  ASSERT_NE(field.colorBlock(), nullptr);
  EXPECT_EQ(field.colorBlock()->size(), QSize(47, 47));
  EXPECT_EQ(pixel(field.colorBlock(), {30, 23}), QColor(Qt::blue));
  // Square where it meets the block: the fill reaches the corner, just
  // inside the kit's focus ring the box shows as the first field.
  EXPECT_EQ(pixel(field.box(), {3, 3}), QColor::fromRgba(0xFFF2F2F2));
  click(field.clearButton());
  EXPECT_EQ(clears, 1);
  // The clear button and the tappable box belong to the same field, so a click on the button must
  // not count as a tap too.
  EXPECT_EQ(taps, 0);
  ASSERT_NE(field.errorText(), nullptr);
  EXPECT_EQ(field.errorText()->style().color, KitTheme::current().error);
}

}  // namespace
