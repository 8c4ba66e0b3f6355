/*
 * Tests the toast messages shown over the application's window: their text, bar, width, place,
 * lifetime, response to the mouse and stacking. Most tests use a fixture that gives the navigation
 * service a shown main window, raise a toast through the static showMessage, then read it back
 * through current() on the overlay of the same AppScope. current() turns null once a toast has
 * ended with none after it, and the tests use this to see a timeout, a swipe or a tap take effect.
 * The timed tests rely on real waits that fall between the durations of two toasts.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "main/app_scope.h"
#include "routes/navigation_service.h"
#include "support/test_support.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/toast_overlay.h"

namespace {

using namespace std::chrono_literals;
using zunaro::ToastOptions;
using zunaro::ToastOverlay;
using zunaro::ToastOverlayBody;
using zunaro::ToastOverlayTypeEnum;
using zunaro::ToastPosition;

class ToastOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The placement test works out its expected edges from this size, so the two have to change
    // together.
    window.resize(1280, 800);
    window.show();
    scope.get<zunaro::NavigationService>().setMainWindow(&window);
  }
  ToastOverlay& overlay() { return scope.get<ToastOverlay>(); }
  static ToastOptions lasting(std::chrono::milliseconds duration) {
    ToastOptions options;
    options.duration = duration;
    return options;
  }

  // Members are destroyed in reverse order, so the window below goes first, while the services in
  // the scope are still alive. Swapping the two would tear the services down under a window that
  // may still hold a toast.
  zunaro::AppScope scope;
  QWidget window;
};

// Uses no fixture, so no main window is set: the message is dropped and current() stays null.
TEST(ToastOverlayNoWindow, ShowsNothingAndRaisesNothing) {
  zunaro::AppScope scope;
  ToastOverlay::showMessage(QStringLiteral("olá"));
  EXPECT_EQ(scope.get<ToastOverlay>().current(), nullptr);
}

TEST_F(ToastOverlayTest, TheMessageIsTrimmedAndCutAfterTheFifthLine) {
  ToastOverlay::showMessage(QStringLiteral("\n\n  Pedido salvo  \n\n"));
  ASSERT_NE(overlay().current(), nullptr);
  EXPECT_EQ(overlay().current()->text(), QStringLiteral("Pedido salvo"));
  EXPECT_EQ(ToastOverlayBody::shownText(QStringLiteral("1\n2\n3\n4\n5\n6\n7")),
            QStringLiteral("1\n2\n3\n4\n5"));
}

TEST_F(ToastOverlayTest, TheTypeDecidesTheBar) {
  struct Case {
    const char* name;
    std::optional<ToastOverlayTypeEnum> type;
    // In the form 0xAARRGGBB, so the leading FF means opaque. The row without a type holds 0 as a
    // filler that is not compared.
    QRgb colour;
  };
  const Case cases[] = {
      {"no type", std::nullopt, 0},
      {"ok", ToastOverlayTypeEnum::ok, 0xFF01D595},
      {"warn", ToastOverlayTypeEnum::warn, 0xFFECD802},
      {"error", ToastOverlayTypeEnum::error, 0xFFC42033},
  };
  for (const Case& c : cases) {
    ToastOptions options;
    options.type = c.type;
    ToastOverlay::showMessage(QStringLiteral("x"), options);
    ToastOverlayBody* toast = overlay().current();
    ASSERT_NE(toast, nullptr) << c.name;
    EXPECT_EQ(toast->hasBar(), c.type.has_value()) << c.name;
    if (c.type) {
      EXPECT_EQ(toast->barColor().rgba(), c.colour) << c.name;
    }
  }
  EXPECT_EQ(zunaro::toString(ToastOverlayTypeEnum::warn),
            QStringLiteral("ToastOverlayTypeEnum.warn"));
  EXPECT_EQ(zunaro::toString(ToastPosition::center), QStringLiteral("ToastPosition.center"));
}

// The card can fill the window's width less 20. Below 600 it takes all of that: 500 gives 480.
// From 600 up it follows its content, held between a quarter and a half of the space: 1280 leaves
// 1260, so content of 100 is raised to 315, 2000 is cut to 630 and 400 stays.
TEST(ToastOverlayLayout, WidthRules) {
  struct Case {
    const char* name;
    int window;
    int content;
    int expected;
  };
  const Case cases[] = {
      {"narrow window: the whole width", 500, 100, 480},
      {"wide window, short text: a quarter", 1280, 100, 315},
      {"wide window, long text: a half", 1280, 2000, 630},
      {"wide window, text between", 1280, 400, 400},
      {"space of exactly 600 is wide", 620, 100, 150},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToastOverlayBody::cardWidth(c.window, c.content), c.expected) << c.name;
  }
}

// At the center it is the toast's top edge, not its middle, that sits 50 above half the window's
// height: 800 / 2 - 50 = 350. Without a position the toast goes to the top.
TEST_F(ToastOverlayTest, PlacedAtTheRightAndAtItsPosition) {
  ToastOptions options;
  options.position = ToastPosition::bottom;
  ToastOverlay::showMessage(QStringLiteral("x"), options);
  const QRect top = overlay().current()->geometry();
  // QRect::right() and bottom() name the last pixel inside the rectangle, hence the + 1 to get the
  // edge.
  EXPECT_EQ(top.right() + 1, 1280 - 10);
  EXPECT_EQ(top.bottom() + 1, 800 - 50);
  options.position = ToastPosition::center;
  ToastOverlay::showMessage(QStringLiteral("x"), options);
  EXPECT_EQ(overlay().current()->geometry().top(), 400 - 50);
  ToastOverlay::showMessage(QStringLiteral("x"));
  EXPECT_EQ(overlay().current()->geometry().top(), 50);
}

// The first toast's timer must not end the second. The QPointer turns null when the replaced toast
// is deleted; the further 200 ms pass its 100 ms but stay short of the second's 400 ms.
TEST_F(ToastOverlayTest, ASecondToastReplacesTheFirstAndStaysItsOwnDuration) {
  ToastOverlay::showMessage(QStringLiteral("primeiro"), lasting(100ms));
  QPointer<ToastOverlayBody> first = overlay().current();
  ToastOverlay::showMessage(QStringLiteral("segundo"), lasting(400ms));
  QPointer<ToastOverlayBody> second = overlay().current();
  ASSERT_TRUE(testing_support::waitUntil([&] { return first.isNull(); }));
  QTest::qWait(200);  // past the first toast's duration
  EXPECT_EQ(overlay().current(), second.data());
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay().current() == nullptr; }, 2000));
}

// A QTimer interval is an int of milliseconds, at most 2,147,483,647 or about 24.8 days. A year is
// 31,536,000,000 ms, so the toast must have no timer at all rather than one with an overflowed
// interval.
TEST_F(ToastOverlayTest, DurationsBeyondTheTimerRangeStayUntilReplaced) {
  ToastOverlay::showMessage(QStringLiteral("fixo"), lasting(std::chrono::hours(24 * 365)));
  ToastOverlayBody* toast = overlay().current();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->findChild<QTimer*>(), nullptr);
  QTest::qWait(50);
  EXPECT_EQ(overlay().current(), toast);
  ToastOverlay::showMessage(QStringLiteral("outro"));
  EXPECT_NE(overlay().current(), toast);
}

// A drag of half the toast's width counts as a swipe and clears current() by the time the release
// returns. The later toast has 1000 ms, so losing it within the 400 ms wait would mean the swiped
// toast's 300 ms still counted.
TEST_F(ToastOverlayTest, ASwipeRemovesOnlyItsOwnToast) {
  ToastOverlay::showMessage(QStringLiteral("arraste"), lasting(300ms));
  ToastOverlayBody* toast = overlay().current();
  const QPoint start(toast->width() / 2, toast->height() / 2);
  QTest::mousePress(toast, Qt::LeftButton, {}, start);
  QTest::mouseMove(toast, start + QPoint(20, 0));
  QTest::mouseMove(toast, start + QPoint(toast->width() / 2, 0));
  QTest::mouseRelease(toast, Qt::LeftButton, {}, start + QPoint(toast->width() / 2, 0));
  EXPECT_EQ(overlay().current(), nullptr);

  ToastOverlay::showMessage(QStringLiteral("depois"), lasting(1000ms));
  ToastOverlayBody* later = overlay().current();
  QTest::qWait(400);  // past the swiped toast's own duration
  EXPECT_EQ(overlay().current(), later);
}

// A drag of 30 pixels is too short to dismiss the toast. Its x must be back at the value read
// before the press as soon as the release returns, so a return animated over later events would
// fail here.
TEST_F(ToastOverlayTest, AShortDragSnapsBack) {
  ToastOverlay::showMessage(QStringLiteral("arraste pouco"));
  ToastOverlayBody* toast = overlay().current();
  const int restX = toast->x();
  const QPoint start(10, 10);
  QTest::mousePress(toast, Qt::LeftButton, {}, start);
  QTest::mouseMove(toast, start + QPoint(30, 0));
  QTest::mouseRelease(toast, Qt::LeftButton, {}, start + QPoint(30, 0));
  EXPECT_EQ(overlay().current(), toast);
  EXPECT_EQ(toast->x(), restX);
}

TEST_F(ToastOverlayTest, ATapRunsTheActionAndEndsTheToastsWait) {
  int ran = 0;
  ToastOptions options = lasting(300ms);
  options.action = [&] { ++ran; };
  ToastOverlay::showMessage(QStringLiteral("toque"), options);
  QTest::mouseClick(overlay().current(), Qt::LeftButton);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(overlay().current(), nullptr);

  ToastOverlay::showMessage(QStringLiteral("novo"), lasting(1000ms));
  ToastOverlayBody* later = overlay().current();
  QTest::qWait(400);
  EXPECT_EQ(overlay().current(), later);
}

TEST_F(ToastOverlayTest, ATapWithoutAnActionDoesNothing) {
  ToastOverlay::showMessage(QStringLiteral("sem ação"));
  ToastOverlayBody* toast = overlay().current();
  QTest::mouseClick(toast, Qt::LeftButton);
  EXPECT_EQ(overlay().current(), toast);
}

// Reads the interval instead of waiting seven seconds, which needs the timer to be a child of the
// toast.
TEST_F(ToastOverlayTest, TheDefaultDurationIsSevenSeconds) {
  ToastOverlay::showMessage(QStringLiteral("padrão"));
  auto* timer = overlay().current()->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 7000);
}

// ---- above what the user looks at ------------------------------------------

// Whether `toast` is drawn above every sibling: last in its parent's
// stacking order.
bool onTop(QWidget* toast) {
  QWidget* parent = toast->parentWidget();
  if (!parent) return false;
  QWidget* last = nullptr;
  // Qt keeps child widgets in stacking order, and raise() moves one to the end, so the last is the
  // topmost. Dialogs are in this list too, but as windows of their own they are not stacked among
  // the siblings.
  for (QObject* child : parent->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) last = widget;
  }
  return last == toast && toast->isVisible();
}

// With a modal dialog open, the toast becomes a child of that dialog. WA_DeleteOnClose deletes the
// dialog after close(), along with any children it still has, so the toast has to move back to the
// window first. If it did not, the QPointer would turn null and the wait would fail.
TEST_F(ToastOverlayTest, AToastShowsOnTheOpenDialogAndComesBackWhenItCloses) {
  auto* dialog = new zunaro::KitDialog(&window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->open();
  ASSERT_TRUE(testing_support::waitUntil([&] { return dialog->isVisible(); }));
  ToastOverlay::showMessage(QStringLiteral("escolha uma opção obrigatória"));
  QPointer<ToastOverlayBody> toast = overlay().current();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->window(), dialog);
  EXPECT_TRUE(onTop(toast));
  if (const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !shots.isEmpty()) {
    dialog->grab().save(shots + QStringLiteral("/toast_over_dialog.png"));
  }
  // The dialog closes and is deleted: the toast stays, on the main window.
  dialog->close();
  ASSERT_TRUE(testing_support::waitUntil([&] { return toast && toast->window() == &window; }));
  QCoreApplication::processEvents();
  ASSERT_FALSE(toast.isNull());
  EXPECT_TRUE(onTop(toast));
}

TEST_F(ToastOverlayTest, AWindowDestroyedWithAToastOnItsDialogTakesNothingDown) {
  // The window goes (a page stack torn down) with its dialog still open and a
  // toast on that dialog: the toast must not be moved into the dying window.
  auto* other = new QWidget;
  other->resize(900, 600);
  other->show();
  // Takes the place of the fixture's window, which stays open but no longer receives toasts, so
  // deleting the new one leaves nowhere to show.
  scope.get<zunaro::NavigationService>().setMainWindow(other);
  auto* dialog = new zunaro::KitDialog(other);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->open();
  ASSERT_TRUE(testing_support::waitUntil([&] { return dialog->isVisible(); }));
  ToastOverlay::showMessage(QStringLiteral("Produto adicionado"));
  ASSERT_NE(overlay().current(), nullptr);
  EXPECT_EQ(overlay().current()->window(), dialog);
  delete other;
  QCoreApplication::processEvents();
  // With no window left to show on, the toast is gone.
  EXPECT_TRUE(testing_support::waitUntil([&] { return overlay().current() == nullptr; }));
}

TEST_F(ToastOverlayTest, AToastStaysAbovePagesShownAfterIt) {
  QStackedWidget stack(&window);
  stack.setGeometry(window.rect());
  stack.show();
  auto* first = new QWidget;
  stack.addWidget(first);
  auto& navigation = scope.get<zunaro::NavigationService>();
  navigation.setNavigator(&stack);
  ToastOverlay::showMessage(QStringLiteral("Nova atualização disponível"));
  QPointer<ToastOverlayBody> toast = overlay().current();
  ASSERT_NE(toast, nullptr);
  // The page that replaces the shown one goes over the stack's children.
  auto* next = new QWidget;
  stack.addWidget(next);
  stack.setCurrentWidget(next);
  QCoreApplication::processEvents();
  EXPECT_TRUE(onTop(toast));
  // The stack is a local that dies before the fixture's scope, so the service has to let go of it
  // here.
  navigation.setNavigator(nullptr);
}

}  // namespace
