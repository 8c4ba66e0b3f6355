/*
 * Makes a widget swell and shrink about its centre without changing its layout, so its neighbours
 * stay where they are. Pulse and WidgetPulsing both place the child in a wrapper, set a
 * ScaleGlowEffect on that wrapper and let a tween feed it; startPingPong keeps the tween going.
 * Pulse turns the tween's value into a scale and a glow, while WidgetPulsing tweens the scale
 * itself. The effect must exist before the animation starts, because the tick callbacks write
 * straight to it.
 */
#include "widgets/kit/pulse.h"

#include "widgets/kit/tween.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <optional>

namespace zunaro {

namespace {
constexpr double kGlowBlur = 7;
constexpr double kGlowMax = 12;
constexpr double kSpreadPerGlow = 0.15;
}  // namespace

void ScaleGlowEffect::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  // The bounds depend on scale_, so they are refreshed before the repaint; otherwise a grown
  // widget would be clipped to its former area.
  updateBoundingRect();
  update();
}

void ScaleGlowEffect::setGlow(const QColor& color, double spread) {
  glowColor_ = color;
  spread_ = spread;
  updateBoundingRect();
  update();
}

QRectF ScaleGlowEffect::boundingRectFor(const QRectF& rect) const {
  // The longer side sets the margin for both axes, and scales below 1 add nothing. A 100 × 40 chip
  // at scale 1.04 with spread 1.8 gets 0.04 × 100 / 2 + 7 + 1.8 = 10.8 on every side.
  const double grow =
      std::max(0.0, scale_ - 1) * std::max(rect.width(), rect.height()) / 2 + kGlowBlur + spread_;
  return rect.adjusted(-grow, -grow, grow, grow);
}

void ScaleGlowEffect::draw(QPainter* painter) {
  QPoint offset;
  const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  if (pixmap.isNull()) return;
  // The pixmap is measured in device pixels; dividing by its ratio gives the logical size the
  // painter works in. At ratio 2, 200 pixels become 100 units.
  const QSizeF size = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
  const QRectF source(offset, size);
  const QPointF centre = source.center();
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setRenderHint(QPainter::Antialiasing);
  // Moving the centre to the origin, scaling and moving back keeps the centre fixed.
  painter->translate(centre);
  painter->scale(scale_, scale_);
  painter->translate(-centre);
  if (glowColor_.alpha() > 0) {
    // The box's shadow: blur 7 around the box grown by the spread.
    painter->setPen(Qt::NoPen);
    const int steps = 7;
    // Seven rounded boxes go from the largest to the smallest, and their overlap imitates a blur.
    // The outermost has 1/7 × 2/7, about 4%, of the colour's alpha, the innermost 2/7, about 29%,
    // so the glow thickens towards the box.
    for (int i = steps; i >= 1; --i) {
      const double grow = spread_ + kGlowBlur * i / steps;
      QColor layer = glowColor_;
      layer.setAlphaF(glowColor_.alphaF() * (1.0 - double(i - 1) / steps) / steps * 2);
      painter->setBrush(layer);
      painter->drawRoundedRect(source.adjusted(-grow, -grow, grow, grow), grow, grow);
    }
  }
  painter->drawPixmap(source.topLeft(), pixmap);
  painter->restore();
}

void startPingPong(QVariantAnimation* animation) {
  // Call this once per animation, as a second connection would flip the direction twice. Stopping
  // midway does not emit finished, so stop() really ends the cycle.
  QObject::connect(animation, &QVariantAnimation::finished, animation, [animation] {
    animation->setDirection(animation->direction() == QAbstractAnimation::Forward
                                ? QAbstractAnimation::Backward
                                : QAbstractAnimation::Forward);
    animation->start();
  });
  animation->start();
}

namespace {

// Fixes the box's width and height where given and frees them otherwise.
void setBox(QWidget* content, std::optional<int> width, std::optional<int> height) {
  content->setMinimumSize(width.value_or(0), height.value_or(0));
  content->setMaximumSize(width.value_or(QWIDGETSIZE_MAX), height.value_or(QWIDGETSIZE_MAX));
}

QWidget* wrap(QWidget* owner, QWidget* child, std::optional<int> width, std::optional<int> height) {
  auto* content = new QWidget(owner);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  // The layout makes the child a child of the wrapper, which then owns it. With the effect on the
  // wrapper, the child's own graphics effect is left alone.
  layout->addWidget(child, 0, Qt::AlignCenter);
  setBox(content, width, height);
  return content;
}

}  // namespace

Pulse::Pulse(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  content_ = wrap(this, child, std::nullopt, std::nullopt);
  auto* layout = new QVBoxLayout(this);
  // Room for the swell and the glow, so neither is cut at the edges.
  const int room = static_cast<int>(std::ceil(kGlowBlur + kGlowMax * kSpreadPerGlow)) + 2;
  // The room is ceil(7 + 12 × 0.15) = 9, plus 2, so 11 on each side.
  layout->setContentsMargins(room, room, room, room);
  layout->addWidget(content_);
  effect_ = new ScaleGlowEffect(content_);
  content_->setGraphicsEffect(effect_);
  animation_ = kit::tween(this, {.ms = options_.duration, .curve = options_.curve},
                          [this](double) { apply(); });
  // Sets the first frame without waiting for a tick. It reads animation_, so it must come after
  // the assignment above.
  apply();
  startPingPong(animation_);
}

double Pulse::currentScale() const {
  // The curve is already in this value, so the mix is linear: with the default scales, 0.5 gives
  // 0.98 + 0.06 × 0.5 = 1.01.
  const double t = animation_->currentValue().toDouble();
  return options_.minScale + (options_.maxScale - options_.minScale) * t;
}

double Pulse::currentGlow() const {
  return kGlowMax * animation_->currentValue().toDouble();
}

void Pulse::apply() {
  effect_->setScale(currentScale());
  effect_->setGlow(options_.glowColor, currentGlow() * kSpreadPerGlow);
}

WidgetPulsing::WidgetPulsing(QWidget* child, QWidget* parent)
    : WidgetPulsing(child, Options{}, parent) {}

WidgetPulsing::WidgetPulsing(QWidget* child, Options options, QWidget* parent) : QWidget(parent) {
  content_ = wrap(this, child, options.width, options.height);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);
  effect_ = new ScaleGlowEffect(content_);
  content_->setGraphicsEffect(effect_);
  animation_ =
      kit::tween(this, {.from = 0.92, .to = 1.04, .ms = 1300, .curve = QEasingCurve::InOutCubic},
                 [this](double scale) { effect_->setScale(scale); });
  effect_->setScale(0.92);
  startPingPong(animation_);
}

double WidgetPulsing::currentScale() const {
  return animation_->currentValue().toDouble();
}

void WidgetPulsing::setOptions(Options options) {
  // A side that is not given is freed again, even if it was fixed before. A running animation is
  // left alone and so keeps its place.
  setBox(content_, options.width, options.height);
  if (animation_->state() != QAbstractAnimation::Running) animation_->start();
}

}  // namespace zunaro
