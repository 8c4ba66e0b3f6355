/*
 * Turns a plain description of a number's movement into a Qt animation that passes each value to a
 * callback, or stores it and repaints a widget.
 */
#include "widgets/kit/tween.h"

#include <QVariantAnimation>
#include <QWidget>

#include <utility>

namespace zunaro::kit {

QVariantAnimation* tween(QObject* owner, const Tween& tween, std::function<void(double)> step) {
  auto* animation = new QVariantAnimation(owner);
  animation->setStartValue(tween.from);
  animation->setEndValue(tween.to);
  animation->setDuration(tween.ms);
  animation->setEasingCurve(tween.curve);
  animation->setLoopCount(tween.loops);
  // Connected last: setting the ends already moves the current value.
  if (step) {
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [step = std::move(step)](const QVariant& value) { step(value.toDouble()); });
  }
  return animation;
}

QVariantAnimation* tweenInto(QWidget* owner, const Tween& tween, double* value) {
  // `value` must live as long as `owner`, whose destruction ends the connection. The kit:: is
  // needed because the parameter `tween` hides the function.
  return kit::tween(owner, tween, [owner, value](double next) {
    *value = next;
    owner->update();
  });
}

}  // namespace zunaro::kit
