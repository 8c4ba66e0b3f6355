/*
 * Draws three dots from one looping value between 0 and 1. The tween only asks for repaints;
 * painting works out each dot's place from the animation's current value, so no position is stored
 * between frames.
 */
#include "widgets/kit/jumping_dots.h"

#include "widgets/kit/tween.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace zunaro {

namespace {
constexpr int kCycleMs = 1100;
constexpr double kJump = 8;
}  // namespace

JumpingDots::JumpingDots(Options options, QWidget* parent) : QWidget(parent), options_(options) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  animation_ = kit::tween(this, {.ms = kCycleMs, .loops = -1}, [this](double) { update(); });
  animation_->start();
}

double JumpingDots::offsetAt(int index, double t) {
  // The jumps overlap: dot 0 moves from 0 to 0.5, dot 1 from 0.2 to 0.7, dot 2 from 0.4 to 0.9,
  // and all rest until the cycle ends.
  const double begin = 0.2 * index;
  const double end = 0.5 + 0.2 * index;
  if (t <= begin || t >= end) return 0;
  const QEasingCurve ease(QEasingCurve::InOutCubic);
  // Easing the whole jump keeps its midpoint: dot 0 at t = 0.25 gives 0.5, the second branch, and
  // −8.
  const double progress = ease.valueForProgress((t - begin) / (end - begin));
  // Two equal steps: up to −8, then back to 0, each eased in and out.
  if (progress < 0.5) return -kJump * ease.valueForProgress(progress / 0.5);
  return -kJump + kJump * ease.valueForProgress((progress - 0.5) / 0.5);
}

QSize JumpingDots::sizeHint() const {
  const double s = options_.size;
  return {static_cast<int>(std::ceil(4 * s)), static_cast<int>(std::ceil(2 * s))};
}

QRectF JumpingDots::dotRect(int index) const {
  const double s = options_.size;
  const double rowWidth = 4 * s;  // three dots and two half-dot gaps
  // Dots start 1.5 diameters apart: at size 6 and width 24, at 0, 9 and 18.
  const double left = (width() - rowWidth) / 2 + index * 1.5 * s;
  const double top = (height() - s) / 2 + offsetAt(index, animation_->currentValue().toDouble());
  return {left, top, s, s};
}

void JumpingDots::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(options_.color);
  for (int i = 0; i < 3; ++i) painter.drawEllipse(dotRect(i));
}

}  // namespace zunaro
