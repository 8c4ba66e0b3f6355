/*
 * Sends simulated key and mouse events to a PaintedRow subclass and checks what comes back: the
 * target indices it reports, where the keyboard stands, and the pixels of its focus ring. Scene
 * puts two such rows between two buttons, so that walks with Tab can enter, cross and leave them.
 * A test sets the row's flags, calls retarget(), opens the scene and then sends its events; focus
 * and widths can be relied on only after open() has returned true. One further row tests a height
 * that depends on the width.
 */
#include "widgets/kit/painted_row.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

#include "widgets/kit/kit_theme.h"

using namespace zunaro;

namespace painted_row_cases {

// A row with three targets: the whole row (opens the record), a switch that
// can be turned off, and an options button on the right.
class Probe : public PaintedRow {
 public:
  // Refreshing here, in the derived constructor, matters: while the base constructor runs, a
  // virtual call cannot reach Probe::targets(), and the flags it reads are not yet set.
  explicit Probe(QWidget* parent = nullptr) : PaintedRow(60, parent) {
    connect(this, &PaintedRow::activated, this, [this](int target) { hits.append(target); });
    refreshTargets();
  }

  bool switchOn{true};
  bool anyTarget{true};
  QList<int> hits;

  // A target's place in this list is the number that hits and place() show. Target 0 covers the
  // other two, so a point can lie in two targets at once. In a row 380 wide the switch spans x 260
  // to 299 and the options 320 to 359.
  QList<Target> targets() const override {
    if (!anyTarget) return {};
    return {Target{rect(), QStringLiteral("open"), true, QString()},
            Target{QRect(width() - 120, 10, 40, 40), QStringLiteral("switch"), switchOn,
                   QStringLiteral("turn")},
            Target{QRect(width() - 60, 10, 40, 40), QStringLiteral("options"), true,
                   QStringLiteral("more")}};
  }
  // Setting the flags tells the row nothing, so a test calls this after changing them.
  void retarget() { refreshTargets(); }

 protected:
  void paintRow(QPainter& painter, const State&) override { painter.fillRect(rect(), Qt::white); }
};

// A window as a list screen has it: a field above, two rows, a button below.
struct Scene {
  // The window is held by value; the layout makes the four others its children, so they are
  // deleted with it and need no delete here.
  QWidget window;
  QPushButton* above{new QPushButton(QStringLiteral("above"))};
  Probe* first{new Probe};
  Probe* second{new Probe};
  QPushButton* below{new QPushButton(QStringLiteral("below"))};

  Scene() {
    auto* column = new QVBoxLayout(&window);
    // The casts give the braced list one element type. The widgets join the window from top to
    // bottom, the order in which the walks expect Tab to reach them.
    for (QWidget* widget : {static_cast<QWidget*>(above), static_cast<QWidget*>(first),
                            static_cast<QWidget*>(second), static_cast<QWidget*>(below)}) {
      column->addWidget(widget);
    }
    window.resize(400, 300);
  }

  // The keyboard focus belongs to the active window, hence the wait before setFocus(). Starting at
  // `above` makes the first Tab land in the first row.
  bool open() {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    above->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == above;
  }

  // Where the keyboard is: a widget name and the row's target.
  QString place() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == above) return QStringLiteral("above");
    if (focus == below) return QStringLiteral("below");
    if (focus == first) return QStringLiteral("first:%1").arg(first->focusedTarget());
    if (focus == second) return QStringLiteral("second:%1").arg(second->focusedTarget());
    return QStringLiteral("elsewhere");
  }
};

// The focus is looked up anew for each press, since the press before may have moved it. Some
// widget must have it, as open() makes sure.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

struct WalkCase {
  const char* name;
  bool switchOn;
  bool backwards;
  // One Tab is pressed per entry, and the entry is the place expected after it.
  QStringList stops;
};

class PaintedRowWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(PaintedRowWalk, TabVisitsTheEnabledTargetsThenLeaves) {
  const WalkCase& c = GetParam();
  Scene scene;
  scene.first->switchOn = c.switchOn;
  scene.first->retarget();
  ASSERT_TRUE(scene.open());
  // This mirrors the start that open() sets: the first Shift+Tab then enters the second row at its
  // last target.
  if (c.backwards) scene.below->setFocus(Qt::OtherFocusReason);
  QStringList seen;
  for (int i = 0; i < c.stops.size(); ++i) {
    press(Qt::Key_Tab, c.backwards ? Qt::ShiftModifier : Qt::NoModifier);
    seen << scene.place();
  }
  EXPECT_EQ(seen, c.stops);
}

// The switch is turned off in the first row only, so the second still has three stops. Forward
// that gives first:0, first:2, then second:0 to second:2 and the button, six presses instead of
// seven.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintedRowWalk,
    ::testing::Values(
        WalkCase{"Forward",
                 true,
                 false,
                 {"first:0", "first:1", "first:2", "second:0", "second:1", "second:2", "below"}},
        WalkCase{"ForwardSkipsASwitchTurnedOff",
                 false,
                 false,
                 {"first:0", "first:2", "second:0", "second:1", "second:2", "below"}},
        WalkCase{"Backwards",
                 true,
                 true,
                 {"second:2", "second:1", "second:0", "first:2", "first:1", "first:0", "above"}},
        WalkCase{"BackwardsSkipsASwitchTurnedOff",
                 false,
                 true,
                 {"second:2", "second:1", "second:0", "first:2", "first:0", "above"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaintedRow, ARowWithoutTargetsIsNoTabStop) {
  Scene scene;
  scene.first->anyTarget = false;
  scene.first->retarget();
  ASSERT_TRUE(scene.open());
  press(Qt::Key_Tab);
  EXPECT_EQ(scene.place(), QStringLiteral("second:0"));
}

struct KeyCase {
  const char* name;
  // Counted from `above`, so n tabs focus target n - 1: 3 tabs stand on the options, target 2.
  int tabs;
  int key;
  Qt::KeyboardModifiers modifiers;
  QList<int> hits;
};

class PaintedRowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PaintedRowKeys, ActivateTheFocusedTargetOnly) {
  const KeyCase& c = GetParam();
  Scene scene;
  ASSERT_TRUE(scene.open());
  for (int i = 0; i < c.tabs; ++i) press(Qt::Key_Tab);
  press(c.key, c.modifiers);
  EXPECT_EQ(scene.first->hits, c.hits);
  EXPECT_TRUE(scene.second->hits.isEmpty());
}

// The keypad's Enter arrives with KeypadModifier and must still count, while Control turns Return
// into a key the row leaves alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintedRowKeys,
    ::testing::Values(
        KeyCase{"ReturnOnTheRow", 1, Qt::Key_Return, Qt::NoModifier, {0}},
        KeyCase{"EnterOnTheSwitch", 2, Qt::Key_Enter, Qt::KeypadModifier, {1}},
        KeyCase{"SpaceOnTheOptions", 3, Qt::Key_Space, Qt::NoModifier, {2}},
        KeyCase{"ALetterDoesNothing", 3, Qt::Key_A, Qt::NoModifier, {}},
        KeyCase{"ControlReturnIsNotForTheRow", 1, Qt::Key_Return, Qt::ControlModifier, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
  const char* name;
  bool switchOn;
  QPoint pressAt;
  QPoint releaseAt;
  QList<int> hits;
};

class PaintedRowClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(PaintedRowClicks, AReleaseOnThePressedTargetActivatesIt) {
  const ClickCase& c = GetParam();
  Scene scene;
  scene.first->switchOn = c.switchOn;
  scene.first->retarget();
  ASSERT_TRUE(scene.open());
  // The layout sets the width, so it is read only once the window is open.
  const int w = scene.first->width();
  // With a row 380 wide, x -100 becomes 280, inside the switch, and -40 becomes 340, inside the
  // options.
  const auto at = [w](const QPoint& p) { return p.x() < 0 ? QPoint(w + p.x(), p.y()) : p; };
  QTest::mousePress(scene.first, Qt::LeftButton, {}, at(c.pressAt));
  QTest::mouseRelease(scene.first, Qt::LeftButton, {}, at(c.releaseAt));
  // With the switch off, x -100 still lies in target 0, so the hit is 0. A release on a different
  // target than the press gives no hit at all.
  EXPECT_EQ(scene.first->hits, c.hits);
}

// Negative x counts from the row's right edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintedRowClicks,
    ::testing::Values(ClickCase{"OnTheRow", true, {30, 30}, {32, 30}, {0}},
                      ClickCase{"OnTheSwitch", true, {-100, 30}, {-100, 30}, {1}},
                      ClickCase{"OnTheOptions", true, {-40, 30}, {-40, 30}, {2}},
                      ClickCase{"SwitchOffFallsToTheRow", false, {-100, 30}, {-100, 30}, {0}},
                      ClickCase{"PressedOnOneReleasedOnAnother", true, {-40, 30}, {-100, 30}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaintedRow, AClickGivesTheKeyboardToTheClickedTarget) {
  Scene scene;
  ASSERT_TRUE(scene.open());
  const QPoint options(scene.first->width() - 40, 30);
  QTest::mouseClick(scene.first, Qt::LeftButton, {}, options);
  EXPECT_EQ(scene.place(), QStringLiteral("first:2"));
  // Shift+Tab goes on from there.
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(scene.place(), QStringLiteral("first:1"));
}

// Whether the ring shows around `target`: it runs 1.5 px inside the
// target's edge, so its left edge at mid height is the pixel column at
// left + 1 or + 2.
bool ringAt(Probe* row, int target) {
  const QColor primary = KitTheme::current().primary;
  // For the options in a row 380 wide, box.left() is 320, so the pixels at x 321 and 322 are
  // looked at, at y 29.
  const QRect box = row->targets().at(target).rect;
  const QImage shot = row->grab().toImage();
  for (int dx : {1, 2}) {
    const QColor pixel = shot.pixelColor(box.left() + dx, box.center().y());
    // A line that covers a pixel only partly is blended with what lies under it, so each channel
    // may differ by up to 39.
    if (std::abs(pixel.red() - primary.red()) < 40 &&
        std::abs(pixel.green() - primary.green()) < 40 &&
        std::abs(pixel.blue() - primary.blue()) < 40) {
      return true;
    }
  }
  return false;
}

TEST(PaintedRow, TheFocusedTargetShowsARingInThePrimaryColour) {
  Scene scene;
  ASSERT_TRUE(scene.open());
  EXPECT_FALSE(ringAt(scene.first, 2));
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  ASSERT_EQ(scene.place(), QStringLiteral("first:2"));
  EXPECT_TRUE(ringAt(scene.first, 2));
  EXPECT_FALSE(ringAt(scene.first, 1));
  press(Qt::Key_Tab);
  EXPECT_FALSE(ringAt(scene.first, 2));
}

TEST(PaintedRow, AClickShowsNoRingUntilTheKeyboardIsUsed) {
  Scene scene;
  ASSERT_TRUE(scene.open());
  QTest::mouseClick(scene.second, Qt::LeftButton, {}, QPoint(scene.second->width() - 40, 30));
  ASSERT_EQ(scene.place(), QStringLiteral("second:2"));
  EXPECT_FALSE(ringAt(scene.second, 2));
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(ringAt(scene.second, 1));
}

// A row whose height follows its width: one 20 px line per 100 px it lacks
// of 400, as a text that wraps would.
class Wrapping : public PaintedRow {
 public:
  Wrapping() : PaintedRow(60) { setHeightFollowsWidth(); }
  // The division cuts towards zero: 250 gives 1 + 1, so 40 px; 450 gives 1 + 0, so 20 px. From 500
  // on, the sum is 0 or less and max() keeps one line.
  int heightForWidth(int width) const override { return 20 * std::max(1, 1 + (400 - width) / 100); }
  QList<Target> targets() const override { return {}; }

 protected:
  void paintRow(QPainter& painter, const State&) override { painter.fillRect(rect(), Qt::white); }
};

TEST(PaintedRow, ARowWhoseHeightFollowsItsWidthTakesTheHeightOfEachWidth) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  // Without margins the row is as wide as the window, so a case can state one width for both.
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new Wrapping;
  column->addWidget(row);
  column->addStretch(1);
  EXPECT_TRUE(row->hasHeightForWidth());
  // Both hints pair a width with the height heightForWidth() gives for it: 600 makes one line, 200
  // makes three.
  EXPECT_EQ(row->sizeHint(), QSize(600, 20));
  EXPECT_EQ(row->minimumSizeHint(), QSize(200, 60));
  struct WidthCase {
    int width;
    int height;
  };
  window.show();
  for (const WidthCase& c :
       {WidthCase{500, 20}, WidthCase{250, 40}, WidthCase{200, 60}, WidthCase{450, 20}}) {
    window.resize(c.width, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(row->width(), c.width);
    EXPECT_EQ(row->height(), c.height) << "at " << c.width;
  }
}

}  // namespace painted_row_cases
