/*
 * Checks how a Pressable row turns mouse and key events into taps, and which events it leaves to
 * its parent. Probe counts the row's taps and paints, and Holder, the parent, counts what the row
 * does not keep, as Qt hands an ignored mouse or key event on to the parent widget. The two counts
 * together tell a tap, a refused tap and an event passed on from each other. Hover is tested on
 * the row and, through Hoverable, on a plain button that has to keep its own clicks.
 */
#include "widgets/kit/pressable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace zunaro;

namespace pressable_cases {

// A row as the screens make them, whose taps can be refused.
class Probe : public Pressable<QFrame> {
 public:
  using Pressable<QFrame>::Pressable;
  // isTappable() reads this at each call, so a test can set it at any time before the event.
  bool refuses{false};
  int taps{0};
  int paints{0};

 protected:
  bool isTappable() const override { return !refuses; }
  void tap() override { ++taps; }
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// The parent a row sits in: it sees what the row lets through.
class Holder : public QWidget {
 public:
  int presses{0};
  int releases{0};
  int keys{0};

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

struct Scene {
  // The holder has to be declared before the probe, which takes it as its parent in its
  // initialiser and is deleted by it.
  Holder holder;
  Probe* probe{new Probe(&holder)};
  Scene() {
    holder.resize(300, 200);
    probe->setGeometry(20, 20, 200, 60);
  }
};

// Points are in the row's own coordinates. The row is 200 by 60 at (20, 20), so (250, 30) is (270,
// 50) in the 300 by 200 holder.
const QPoint kInside(100, 30);
const QPoint kOutside(250, 30);  // right of the row, still in the holder

struct ReleaseCase {
  const char* name;
  Qt::MouseButton button;
  QPoint releaseAt;
  bool refuses;
  int taps;
  // Whether the holder is handed the release.
  int holderReleases;
};

class PressableRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(PressableRelease, TapsOnlyOnALeftReleaseInside) {
  const ReleaseCase& c = GetParam();
  Scene scene;
  scene.probe->refuses = c.refuses;
  QTest::mousePress(scene.probe, c.button, Qt::NoModifier, kInside);
  // The release goes to the row even at a point outside it, as Qt does for the widget that got the
  // press.
  QTest::mouseRelease(scene.probe, c.button, Qt::NoModifier, c.releaseAt);
  EXPECT_EQ(scene.probe->taps, c.taps);
  EXPECT_EQ(scene.holder.releases, c.holderReleases);
  // Presses always go on to the parent: a list starts its drags from them.
  EXPECT_EQ(scene.holder.presses, 1);
  EXPECT_FALSE(scene.probe->isPressed());
}

// In a row 200 by 60 the last pixel is (199, 59), and x 200 is the first column outside. A refused
// left release gives no tap but is not handed on either: 0 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressableRelease,
    ::testing::Values(ReleaseCase{"LeftInside", Qt::LeftButton, kInside, false, 1, 0},
                      ReleaseCase{"LeftOnTheLastPixel", Qt::LeftButton, QPoint(199, 59), false, 1,
                                  0},
                      ReleaseCase{"LeftJustOutside", Qt::LeftButton, QPoint(200, 30), false, 0, 1},
                      ReleaseCase{"LeftDraggedOff", Qt::LeftButton, kOutside, false, 0, 1},
                      ReleaseCase{"Right", Qt::RightButton, kInside, false, 0, 1},
                      ReleaseCase{"Middle", Qt::MiddleButton, kInside, false, 0, 1},
                      ReleaseCase{"RefusedIsStillTheRows", Qt::LeftButton, kInside, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pressable, HeldStateFollowsTheLeftButtonAndRepaints) {
  Scene scene;
  scene.holder.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.holder));
  EXPECT_FALSE(scene.probe->isPressed());
  QTest::mousePress(scene.probe, Qt::RightButton, Qt::NoModifier, kInside);
  EXPECT_FALSE(scene.probe->isPressed());
  QTest::mouseRelease(scene.probe, Qt::RightButton, Qt::NoModifier, kInside);
  // Taken just before the left press, so the wait below needs a paint that comes after it.
  const int before = scene.probe->paints;
  QTest::mousePress(scene.probe, Qt::LeftButton, Qt::NoModifier, kInside);
  EXPECT_TRUE(scene.probe->isPressed());
  // A repaint is delivered by the event loop, later than the press, hence the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return scene.probe->paints > before; }));
  // Let go outside: no longer held, no tap.
  QTest::mouseRelease(scene.probe, Qt::LeftButton, Qt::NoModifier, kOutside);
  EXPECT_FALSE(scene.probe->isPressed());
  EXPECT_EQ(scene.probe->taps, 0);
}

TEST(Pressable, HoverFollowsThePointer) {
  Scene scene;
  EXPECT_FALSE(scene.probe->isHovered());
  EXPECT_TRUE(scene.probe->testAttribute(Qt::WA_Hover));
  QEnterEvent enter(QPointF(5, 5), QPointF(25, 25), QPointF(25, 25));
  QApplication::sendEvent(scene.probe, &enter);
  EXPECT_TRUE(scene.probe->isHovered());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(scene.probe, &leave);
  EXPECT_FALSE(scene.probe->isHovered());
}

// The hover part alone, on a button: the button's own press and click stay.
class HoverButton : public Hoverable<QAbstractButton> {
 public:
  HoverButton() : Hoverable<QAbstractButton>(nullptr) {}

 protected:
  void paintEvent(QPaintEvent*) override {}
};

TEST(Pressable, HoverableKeepsTheBasesBehaviour) {
  HoverButton button;
  button.resize(80, 30);
  int clicks = 0;
  QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&button, &enter);
  EXPECT_TRUE(button.isHovered());
  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(clicks, 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
  EXPECT_FALSE(button.isHovered());
}

struct KeyCase {
  const char* name;
  int key;
  bool focused;
  bool refuses;
  int taps;
  int holderKeys;
};

class PressableKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PressableKeys, ActivationKeysTapOnlyWithTheFocus) {
  const KeyCase& c = GetParam();
  Scene scene;
  scene.probe->refuses = c.refuses;
  scene.probe->setFocusPolicy(Qt::StrongFocus);
  // A field beside the row, holding the focus when the row does not.
  auto* field = new QLineEdit(&scene.holder);
  field->setGeometry(20, 100, 200, 30);
  scene.holder.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.holder));
  scene.holder.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.holder));
  QWidget* target = c.focused ? static_cast<QWidget*>(scene.probe) : field;
  target->setFocus();
  // Without this check a failed focus change would look like a row that ignores its keys.
  ASSERT_TRUE(target->hasFocus());
  // Sent to the row as if a focused child had let it through when unfocused.
  QTest::keyClick(scene.probe, Qt::Key(c.key));
  EXPECT_EQ(scene.probe->taps, c.taps);
  EXPECT_EQ(scene.holder.keys, c.holderKeys);
}

// A letter is passed on to the holder, and so is Space without the focus; a refused Space stays
// with the row, with neither a tap nor a key counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressableKeys,
    ::testing::Values(KeyCase{"SpaceFocused", Qt::Key_Space, true, false, 1, 0},
                      KeyCase{"ReturnFocused", Qt::Key_Return, true, false, 1, 0},
                      KeyCase{"EnterFocused", Qt::Key_Enter, true, false, 1, 0},
                      KeyCase{"LetterFocused", Qt::Key_A, true, false, 0, 1},
                      KeyCase{"SpaceNotFocused", Qt::Key_Space, false, false, 0, 1},
                      KeyCase{"SpaceFocusedRefused", Qt::Key_Space, true, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace pressable_cases
