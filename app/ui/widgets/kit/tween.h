#pragma once

#include <QEasingCurve>

#include <functional>

class QObject;
class QVariantAnimation;
class QWidget;

namespace zunaro::kit {

// A number moving from `from` to `to`: what the kit's hover, press, fade
// and pulse effects are made of.
struct Tween {
  double from{0.0};
  double to{1.0};
  int ms{250};
  QEasingCurve curve{QEasingCurve::Linear};
  // -1: without end.
  int loops{1};
};

// An animation of `tween` that `owner` owns, not started; every step hands
// the number to `step`.
QVariantAnimation* tween(QObject* owner, const Tween& tween, std::function<void(double)> step);

// The same, each step kept in `value` (a member of `owner`) and `owner`
// repainted.
QVariantAnimation* tweenInto(QWidget* owner, const Tween& tween, double* value);

}  // namespace zunaro::kit
