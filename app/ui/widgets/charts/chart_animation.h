#pragma once

#include <QVariantAnimation>

class QWidget;

namespace zunaro {

// How a chart grows into new values: after each change its progress runs
// from 0 to 1, linearly, over the look's time, and the chart repaints at
// every step; with no time it stands at 1 at once.
class ChartAnimation {
 public:
  ChartAnimation(QWidget* chart, int ms);
  Q_DISABLE_COPY(ChartAnimation)

  // Runs the growth again from 0; the caller repaints.
  void restart();
  double progress() const { return progress_; }
  bool isRunning() const { return animation_.state() == QAbstractAnimation::Running; }

 private:
  int ms_;
  double progress_{1};
  QVariantAnimation animation_;
};

}  // namespace zunaro
