/*
 * Turns a QVariantAnimation into a progress value that a chart reads while painting, and asks for
 * a repaint at each step.
 */
#include "widgets/charts/chart_animation.h"

#include <QWidget>

#include <algorithm>

namespace zunaro {

ChartAnimation::ChartAnimation(QWidget* chart, int ms) : ms_(ms) {
  animation_.setStartValue(0.0);
  animation_.setEndValue(1.0);
  animation_.setEasingCurve(QEasingCurve::Linear);
  // The minimum of 1 only keeps the duration valid; restart() does not start the animation when
  // ms_ is 0 or less.
  animation_.setDuration(std::max(ms_, 1));
  QObject::connect(&animation_, &QVariantAnimation::valueChanged, chart,
                   [this, chart](const QVariant& value) {
                     progress_ = value.toDouble();
                     chart->update();
                   });
}

void ChartAnimation::restart() {
  animation_.stop();
  if (ms_ > 0) {
    progress_ = 0;
    animation_.start();
  } else {
    progress_ = 1;
  }
}

}  // namespace zunaro
