// kit::tween / tweenInto: the number each step hands on.
#include <QVariantAnimation>
#include <QWidget>

#include <gtest/gtest.h>

#include "widgets/kit/tween.h"

namespace tween_test {
namespace {

using namespace zunaro;

// One curve to check: after a jump to `atMs` the owner's value must be `expected`. A field left
// out of `tween` keeps its default, as `from` does in EndlessTurn.
struct Step {
  const char* name;
  kit::Tween tween;
  int atMs;
  double expected;
};

class TweenSteps : public ::testing::TestWithParam<Step> {};

TEST_P(TweenSteps, TheOwnersValueFollowsTheCurve) {
  QWidget owner;
  // 7.0 is none of the starting values below, so a write during setup would show.
  double value = 7.0;
  QVariantAnimation* animation = kit::tweenInto(&owner, GetParam().tween, &value);
  // Setting the ends up does not touch the owner's value.
  EXPECT_EQ(value, 7.0);
  EXPECT_EQ(animation->parent(), &owner);
  EXPECT_EQ(animation->loopCount(), GetParam().tween.loops);
  // Jumping to a time runs the step at once, with no event loop or waiting. EndlessTurn at 275 of
  // 1100 ms has done a quarter of its turn: 360 × 0.25 = 90.
  animation->setCurrentTime(GetParam().atMs);
  EXPECT_NEAR(value, GetParam().expected, 1e-9);
}

// In-out cubic at a quarter of the time: 4 × 0.25³ = 1/16 of the way.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenSteps,
    ::testing::Values(Step{"LinearHalfway", {.from = 0.3, .to = 1.0, .ms = 800}, 400, 0.65},
                      Step{"LinearEnd", {.from = 1.0, .to = 0.95, .ms = 150}, 150, 0.95},
                      Step{
                          "InOutCubicQuarter",
                          {.from = 0.98, .to = 1.04, .ms = 1200, .curve = QEasingCurve::InOutCubic},
                          300,
                          0.98 + 0.06 / 16},
                      Step{"EndlessTurn", {.to = 360.0, .ms = 1100, .loops = -1}, 275, 90.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tween, StepsGoToTheCallback) {
  QObject owner;
  QList<double> seen;
  QVariantAnimation* animation =
      kit::tween(&owner, {.from = 0.0, .to = 2.0, .ms = 100}, [&](double v) { seen.append(v); });
  EXPECT_TRUE(seen.isEmpty());
  animation->setCurrentTime(50);
  // `last()` on an empty list is undefined, so the test stops here if no value came. Halfway from
  // 0 to 2 is 1.0.
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_DOUBLE_EQ(seen.last(), 1.0);
}

}  // namespace
}  // namespace tween_test
