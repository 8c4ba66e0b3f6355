/*
 * Checks the timing and the geometry of three looping animations: jumping dots, a pulse that
 * swells and glows, and a plain pulsing scale. To read exact values, tests pause the animation and
 * set its time by hand, so the clock plays no part; one test lets a very short pulse run to see it
 * turn round.
 */
#include "kit_test_helpers_1.h"

#include "widgets/kit/jumping_dots.h"
#include "widgets/kit/pulse.h"

#include <QLabel>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace zunaro;

namespace {

TEST(JumpingDots, RowSizeAndJumpsOneAfterTheOther) {
  JumpingDots dots({.size = 6});
  // Three dots of 6 and two gaps of 3 make the width of 24.
  EXPECT_EQ(dots.sizeHint(), QSize(24, 12));
  EXPECT_EQ(dots.animation()->duration(), 1100);
  EXPECT_EQ(dots.animation()->loopCount(), -1);
  // At a quarter of the cycle dot 0 is at its top while dot 2 has not moved.
  EXPECT_NEAR(JumpingDots::offsetAt(0, 0.25), -8, 1e-9);
  EXPECT_EQ(JumpingDots::offsetAt(2, 0.25), 0);
  // Each dot moves only within its interval.
  EXPECT_EQ(JumpingDots::offsetAt(1, 0.2), 0);
  EXPECT_LT(JumpingDots::offsetAt(1, 0.3), 0);
  // The tops are 0.2 of a cycle apart: 0.25, 0.45 and 0.65 for dots 0, 1 and 2.
  EXPECT_NEAR(JumpingDots::offsetAt(1, 0.45), -8, 1e-9);
  EXPECT_EQ(JumpingDots::offsetAt(1, 0.7), 0);
  EXPECT_NEAR(JumpingDots::offsetAt(2, 0.65), -8, 1e-9);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(JumpingDots::offsetAt(i, 0.95), 0);
}

TEST(JumpingDots, DrawsThreeDotsHalfADotApart) {
  JumpingDots dots({.size = 6, .color = Qt::white});
  dots.resize(24, 12);
  dots.animation()->pause();
  // Times are a share of the 1100 ms cycle: 0.95 of it is 1045 and 0.25 of it is 275.
  dots.animation()->setCurrentTime(1045);  // 0.95: all at rest
  EXPECT_EQ(dots.dotRect(0), QRectF(0, 3, 6, 6));
  EXPECT_EQ(dots.dotRect(1), QRectF(9, 3, 6, 6));
  EXPECT_EQ(dots.dotRect(2), QRectF(18, 3, 6, 6));
  dots.animation()->setCurrentTime(275);  // 0.25
  // A jump of 8 from a rest at 3 puts the dot's top at -5, above the widget's own rectangle.
  EXPECT_NEAR(dots.dotRect(0).top(), 3 - 8, 1e-6);
}

TEST(Pulse, SwellsAndGlowsThereAndBack) {
  Pulse pulse(new QLabel(QStringLiteral("Atualizar")), {.glowColor = Qt::white});
  QVariantAnimation* animation = pulse.animation();
  EXPECT_EQ(animation->duration(), 1200);
  animation->pause();
  animation->setCurrentTime(0);
  EXPECT_NEAR(pulse.currentScale(), 0.98, 1e-9);
  EXPECT_NEAR(pulse.currentGlow(), 0, 1e-9);
  // The duration covers one way only, so its end is the fullest point, not the start again.
  animation->setCurrentTime(1200);
  EXPECT_NEAR(pulse.currentScale(), 1.04, 1e-9);
  EXPECT_NEAR(pulse.currentGlow(), 12, 1e-9);
  EXPECT_NEAR(pulse.effect()->glowSpread(), 1.8, 1e-9);
  EXPECT_NEAR(pulse.effect()->scale(), 1.04, 1e-9);
}

TEST(Pulse, RunsBackwardsAfterEachHalfCycle) {
  Pulse pulse(new QLabel(QStringLiteral("x")), {.duration = 20});
  QVariantAnimation* animation = pulse.animation();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return animation->direction() == QAbstractAnimation::Backward; }, 2000));
  // This wait has to come second: an animation starts out forward and would satisfy it at once.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return animation->direction() == QAbstractAnimation::Forward; }, 2000));
  EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
}

TEST(WidgetPulsing, ScalesBetweenPointNinetyTwoAndOnePointOFour) {
  auto* child = new QLabel(QStringLiteral("logo"));
  child->setFixedSize(40, 20);
  WidgetPulsing pulsing(child);
  EXPECT_EQ(pulsing.animation()->duration(), 1300);
  pulsing.animation()->pause();
  pulsing.animation()->setCurrentTime(0);
  EXPECT_NEAR(pulsing.currentScale(), 0.92, 1e-9);
  pulsing.animation()->setCurrentTime(1300);
  EXPECT_NEAR(pulsing.currentScale(), 1.04, 1e-9);
  // Without width and height the child keeps its own size.
  pulsing.adjustSize();
  EXPECT_EQ(child->size(), QSize(40, 20));

  WidgetPulsing boxed(new QLabel(QStringLiteral("x")), {.width = 120, .height = 120});
  boxed.adjustSize();
  EXPECT_EQ(boxed.size(), QSize(120, 120));
  // Stopped first, so that running afterwards can only come from setOptions().
  boxed.animation()->stop();
  boxed.setOptions({.width = 100, .height = 100});
  EXPECT_EQ(boxed.animation()->state(), QAbstractAnimation::Running);
}

}  // namespace
