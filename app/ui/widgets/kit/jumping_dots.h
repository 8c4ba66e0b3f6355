#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace zunaro {

// The three-dot busy indicator of buttons: every 1.1 s the dots jump 8 up and
// back, one after the other.
class JumpingDots : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    // Dot diameter.
    double size{6};
    QColor color{Qt::white};
  };

  explicit JumpingDots(Options options, QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  // The cycle's controller (0 to 1 over 1100 ms, repeating); tests set its time.
  QVariantAnimation* animation() const { return animation_; }
  // Vertical offset of dot `index` (0, 1, 2) at cycle value t: 0 at rest, −8
  // at the top of its jump.
  static double offsetAt(int index, double t);
  // Where dot `index` is drawn now (its circle).
  QRectF dotRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
  QVariantAnimation* animation_{};
};

}  // namespace zunaro
