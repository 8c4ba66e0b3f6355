/*
 * Drives a SearchBox and the SearchBoxProvider behind it with key and mouse events and checks what
 * reaches the filter callback. The fixture's recorder() appends each reported text to filtered,
 * and a connection to the toast overlay fills toasts, so a test reads the outcome from these two
 * lists. The provider's third argument decides when the callback runs: without it the text waits
 * for the search button, Enter or a clear control, with true each text change is reported. A
 * provider is declared before the box that takes its address, so it outlives that box.
 */
#include "kit_test_helpers_1.h"

#include "routes/navigation_service.h"
#include "support/scope_setup.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/search_box.h"
#include "provider/search_box_provider.h"
#include "utils/text_editing_controller.h"
#include "widgets/kit/toast_overlay.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zunaro;
using kit_test::click;

namespace {

class SearchBoxTest : public ::testing::Test {
 protected:
  // Declared before the window, so it is destroyed after it. gtest builds a new fixture for each
  // test, which is why both lists start empty.
  AppScope scope;
  QWidget window;
  QStringList filtered;
  QStringList toasts;

  // Failures show as toasts over the main window.
  void SetUp() override {
    window.resize(600, 400);
    window.show();
    scope.get<NavigationService>().setMainWindow(&window);
    // The window is the context object, so the connection ends with it instead of staying on the
    // overlay, which the fixture does not own.
    QObject::connect(&ToastOverlay::instance(), &ToastOverlay::shown, &window,
                     [this](ToastOverlayBody* toast) { toasts.append(toast->text()); });
  }
  // Runs before the fixture's members are destroyed. The scope outlives the window, so its service
  // must let go of the pointer first.
  void TearDown() override { scope.get<NavigationService>().setMainWindow(nullptr); }
  // The callback captures the fixture itself and may only run while the fixture lives, as it does
  // for a provider local to a test body.
  std::function<void(const QString&)> recorder() {
    return [this](const QString& text) { filtered.append(text); };
  }
};

TEST_F(SearchBoxTest, InitialTextShowsWithItsClearControlAndIsNotReported) {
  SearchBoxProvider provider(QStringLiteral("pizza"), recorder());
  SearchBox box(&provider, {.hint = QStringLiteral("Buscar")});
  kit_test::show(&box, {400, 50});
  EXPECT_EQ(box.input()->lineEdit()->text(), QStringLiteral("pizza"));
  EXPECT_TRUE(box.input()->clearButton()->isVisible());
  EXPECT_TRUE(filtered.isEmpty());
  // Up to here the starting text has only been displayed; the click is what hands it to the
  // callback.
  click(box.searchButton());
  EXPECT_EQ(filtered, QStringList{QStringLiteral("pizza")});
  EXPECT_EQ(provider.filter(), QStringLiteral("pizza"));
}

TEST_F(SearchBoxTest, WithoutTypingFilterOnlySearchAndClearReport) {
  SearchBoxProvider provider(QString(), recorder());
  QStringList changes;
  SearchBox box(&provider, {.hint = QStringLiteral("Buscar"),
                            .onChanged = [&](const QString& t) { changes.append(t); }});
  kit_test::show(&box, {400, 50});
  QTest::keyClicks(box.input()->lineEdit(), QStringLiteral("ab"));
  EXPECT_TRUE(filtered.isEmpty());
  // onChanged gets the whole text after each key, not the key alone: typing "ab" gives "a" and
  // then "ab".
  EXPECT_EQ(changes, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
  EXPECT_TRUE(box.input()->clearButton()->isVisible());

  // Deleting key by key hides the clear control as soon as the field is empty.
  QTest::keyClick(box.input()->lineEdit(), Qt::Key_Backspace);
  QTest::keyClick(box.input()->lineEdit(), Qt::Key_Backspace);
  EXPECT_FALSE(box.input()->clearButton()->isVisible());
  EXPECT_TRUE(filtered.isEmpty());

  // The "x" never reaches filtered, so the single empty entry expected there can only come from
  // the clear click.
  QTest::keyClicks(box.input()->lineEdit(), QStringLiteral("x"));
  click(box.input()->clearButton());
  EXPECT_EQ(filtered, QStringList{QString()});
  EXPECT_EQ(box.input()->lineEdit()->text(), QString());
  // Clearing leaves the optional without a value, which differs from holding an empty string.
  EXPECT_FALSE(provider.str().has_value());
  EXPECT_EQ(changes.last(), QString());  // no onClear: the empty text goes to onChanged
}

TEST_F(SearchBoxTest, TypingFilterReportsTextChangesAndClearingOnce) {
  SearchBoxProvider provider(QString(), recorder(), true);
  SearchBox box(&provider, {.hint = QStringLiteral("Buscar"), .hideSearchButton = true});
  kit_test::show(&box, {400, 50});
  QTest::keyClicks(box.input()->lineEdit(), QStringLiteral("ab"));
  EXPECT_EQ(filtered, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
  // Moving the cursor changes no text and reports nothing.
  QTest::keyClick(box.input()->lineEdit(), Qt::Key_Left);
  QTest::keyClick(box.input()->lineEdit(), Qt::Key_Home);
  EXPECT_EQ(filtered.size(), 2);
  // Clearing both changes the text and triggers the clear action, yet it must add just one empty
  // entry to the two already there.
  click(box.input()->clearButton());
  EXPECT_EQ(filtered, (QStringList{QStringLiteral("a"), QStringLiteral("ab"), QString()}));
}

// Giving onClear swaps the input's built-in clear control for the box's own button. The built-in
// one has to stay hidden even with text, or two clear controls would show side by side.
TEST_F(SearchBoxTest, OwnClearShowsTheRedButtonOnlyWhileThereIsText) {
  SearchBoxProvider provider(QString(), recorder());
  QStringList cleared;
  SearchBox box(&provider, {.hint = QStringLiteral("Buscar"),
                            .onClear = [&](const QString& t) { cleared.append(t); }});
  kit_test::show(&box, {400, 50});
  EXPECT_FALSE(box.clearButton()->isVisible());
  QTest::keyClicks(box.input()->lineEdit(), QStringLiteral("a"));
  EXPECT_TRUE(box.clearButton()->isVisible());
  EXPECT_FALSE(box.input()->clearButton()->isVisible());
  EXPECT_EQ(box.clearButton()->size(), QSize(40, 40));
  EXPECT_EQ(box.clearButton()->fillColor(), KitTheme::current().error);
  // 28 / 3 has no exact binary value, so the radius is compared with a tolerance.
  EXPECT_NEAR(box.clearButton()->options().radius, 28.0 / 3.0, 1e-9);
  EXPECT_EQ(box.searchButton()->size(), QSize(44, 44));
  click(box.clearButton());
  // One click calls onClear and the filter callback once each, both with the empty text.
  EXPECT_EQ(cleared, QStringList{QString()});
  EXPECT_EQ(filtered, QStringList{QString()});
  EXPECT_FALSE(box.clearButton()->isVisible());
}

TEST_F(SearchBoxTest, HiddenSearchButtonLeavesTheFieldAlone) {
  SearchBoxProvider provider(QString(), recorder(), true);
  SearchBox box(&provider, {.hint = QStringLiteral("Buscar"), .hideSearchButton = true});
  kit_test::show(&box, {400, 50});
  EXPECT_EQ(box.searchButton(), nullptr);
  // With no button beside it, the field takes the full 400 of the box and no gap remains.
  EXPECT_EQ(box.input()->width(), 400);
}

// Enter searches as the search button does; a box that filters while typing
// has reported every change already and reports nothing more.
TEST_F(SearchBoxTest, EnterSearchesTheTypedText) {
  const struct {
    const char* name;
    bool typingFilter;
    bool hideSearchButton;
    Qt::Key key;
    QStringList reported;
  } cases[] = {
      {"Return with the search button", false, false, Qt::Key_Return, {"abc"}},
      {"keypad Enter with the search button", false, false, Qt::Key_Enter, {"abc"}},
      {"Return without the search button", false, true, Qt::Key_Return, {"abc"}},
      {"Return while filtering as typed", true, true, Qt::Key_Return, {"a", "ab", "abc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so an "abc" left from the case before would make the next
    // comparison fail.
    filtered.clear();
    SearchBoxProvider provider(QString(), recorder(), c.typingFilter);
    SearchBox box(&provider,
                  {.hint = QStringLiteral("Buscar"), .hideSearchButton = c.hideSearchButton});
    kit_test::show(&box, {400, 50});
    QTest::keyClicks(box.input()->lineEdit(), QStringLiteral("abc"));
    QTest::keyClick(box.input()->lineEdit(), c.key);
    EXPECT_EQ(filtered, c.reported);
    EXPECT_EQ(provider.str(), QStringLiteral("abc"));
    // str() follows the typed text in both modes. filter() takes it only when Enter applies it, so
    // with typingFilter it is still empty after "abc".
    EXPECT_EQ(provider.filter(), c.typingFilter ? QString() : QStringLiteral("abc"));
  }
}

// The callback throws on each call, and the provider gets a feedback object as its fourth
// argument. The exception must not escape the click: its message becomes the toast and the typed
// text stays in the field.
TEST_F(SearchBoxTest, FilterErrorsDuringSearchAndClearBecomeToasts) {
  SearchBoxProvider provider(
      QString(), [](const QString&) { throw std::runtime_error("Falha ao filtrar"); }, false,
      &testing_support::uiFeedbackIn(scope));
  SearchBox box(&provider, {.hint = QStringLiteral("Buscar")});
  kit_test::show(&box, {400, 50});
  QTest::keyClicks(box.input()->lineEdit(), QStringLiteral("abc"));
  click(box.searchButton());
  EXPECT_EQ(toasts, QStringList{QStringLiteral("Falha ao filtrar")});
  EXPECT_EQ(box.input()->lineEdit()->text(), QStringLiteral("abc"));
  click(box.input()->clearButton());
  // Clearing runs the same throwing callback, so a second toast joins the first.
  EXPECT_EQ(toasts.size(), 2);
}

// The same kind of failure raised by a keystroke stays silent, since otherwise each letter could
// raise a toast. The letter is kept in the field.
TEST_F(SearchBoxTest, FilterErrorWhileTypingShowsNoToast) {
  SearchBoxProvider provider(
      QString(), [](const QString&) { throw std::runtime_error("x"); }, true,
      &testing_support::uiFeedbackIn(scope));
  SearchBox box(&provider, {.hint = QStringLiteral("Buscar")});
  kit_test::show(&box, {400, 50});
  QTest::keyClicks(box.input()->lineEdit(), QStringLiteral("a"));
  EXPECT_TRUE(toasts.isEmpty());
  EXPECT_EQ(box.input()->lineEdit()->text(), QStringLiteral("a"));
}

TEST_F(SearchBoxTest, FieldLooksLikeTheKitsSearchField) {
  SearchBoxProvider provider(QString(), recorder());
  SearchBox box(&provider, {.hint = QStringLiteral("Qual sua dúvida?")});
  // The options are readable as soon as the box is constructed, so it is never shown here. Fill
  // and border share one opaque light grey, so the border does not stand out.
  const InputApp::Options& field = box.input()->options();
  EXPECT_EQ(field.fillColor, QColor::fromRgba(0xFFF2F2F2));
  EXPECT_EQ(field.borderColor, QColor::fromRgba(0xFFF2F2F2));
  EXPECT_EQ(field.hint, QStringLiteral("Qual sua dúvida?"));
  EXPECT_FALSE(field.isPassword);
  EXPECT_FALSE(field.blockEmoji);
  EXPECT_EQ(field.textInputAction, InputApp::TextInputAction::next);
}

}  // namespace
