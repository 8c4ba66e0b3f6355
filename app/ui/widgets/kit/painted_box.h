#pragma once

#include <QRectF>
#include <QWidget>

#include <functional>

class QPainter;

namespace zunaro {

// A plain box whose whole look is one paint routine (a panel's fill, a
// strip's rounded shape), drawn antialiased over the box's rectangle.
class PaintedBox : public QWidget {
 public:
  using Paint = std::function<void(QPainter& painter, const QRectF& box)>;

  explicit PaintedBox(Paint paint, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Paint paint_;
};

}  // namespace zunaro
