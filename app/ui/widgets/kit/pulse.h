#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace zunaro {

// Draws its widget scaled about its centre, with an optional glow behind it.
// Input still reaches the widget at its real place; the scales used are near 1.
class ScaleGlowEffect : public QGraphicsEffect {
  Q_OBJECT
 public:
  explicit ScaleGlowEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}

  double scale() const { return scale_; }
  void setScale(double scale);
  // Glow: blur 7 and this spread, in `color`; a transparent colour draws none.
  void setGlow(const QColor& color, double spread);
  double glowSpread() const { return spread_; }

  QRectF boundingRectFor(const QRectF& sourceRect) const override;

 protected:
  void draw(QPainter* painter) override;

 private:
  double scale_{1};
  QColor glowColor_{Qt::transparent};
  double spread_{0};
};

// Makes a chip breathe with a coloured glow: the scale runs from minScale to
// maxScale and the glow from 0 to 12 over `duration`, then back, without end.
class Pulse : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    double minScale{0.98};
    double maxScale{1.04};
    int duration{1200};
    QEasingCurve curve{QEasingCurve::InOutCubic};
    QColor glowColor{Qt::transparent};
  };

  Pulse(QWidget* child, Options options, QWidget* parent = nullptr);

  QVariantAnimation* animation() const { return animation_; }
  // The scale and glow (0 to 12) now; the shadow's spread is glow × 0.15.
  double currentScale() const;
  double currentGlow() const;
  ScaleGlowEffect* effect() const { return effect_; }

 private:
  void apply();

  Options options_;
  QWidget* content_{};
  ScaleGlowEffect* effect_{};
  QVariantAnimation* animation_{};
};

// Makes any component breathe: scale 0.92 to 1.04 over 1300 ms, eased in and
// out, back and forth without end.
class WidgetPulsing : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    // The box the child is placed in; the child's own size when not given.
    std::optional<int> width{};
    std::optional<int> height{};
  };

  explicit WidgetPulsing(QWidget* child, QWidget* parent = nullptr);
  WidgetPulsing(QWidget* child, Options options, QWidget* parent = nullptr);

  QVariantAnimation* animation() const { return animation_; }
  double currentScale() const;
  ScaleGlowEffect* effect() const { return effect_; }
  // New parameters: the pulsing carries on from where it is.
  void setOptions(Options options);

 private:
  QWidget* content_{};
  ScaleGlowEffect* effect_{};
  QVariantAnimation* animation_{};
};

// Runs an animation back and forth without end (0 → 1 → 0 …); the direction
// flips at each end so the motion never jumps.
void startPingPong(QVariantAnimation* animation);

}  // namespace zunaro
