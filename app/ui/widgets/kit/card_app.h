#pragma once

#include <QWidget>

class QPainter;

namespace zunaro {

// The standard card: content on the theme's surface colour, corners 14,
// raised by `elevation` (a soft shadow drawn in the card's margin).
class CardApp : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    double elevation{3};
  };

  explicit CardApp(QWidget* child, QWidget* parent = nullptr);
  CardApp(QWidget* child, Options options, QWidget* parent = nullptr);

  double elevation() const { return options_.elevation; }
  // The card's own face, inside the shadow's margin.
  QRectF faceRect() const;

  // The shadow's margin around the face of a card raised by `elevation`.
  static int margin(double elevation);
  // Paints a card of `elevation` filling `rect`, its face inside the
  // margin, as the widget paints itself: for rows that paint their card.
  static void paint(QPainter& painter, const QRect& rect, double elevation, qreal ratio);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
};

}  // namespace zunaro
