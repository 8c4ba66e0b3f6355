#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace zunaro {

// The square of saturation (left to right) and value (top to bottom) of one
// hue, with a ring where the colour sits. The hue's square is drawn once
// and kept, so a drag only moves the ring.
class ColorSaturationSquare : public QWidget {
  Q_OBJECT

 public:
  explicit ColorSaturationSquare(int side, QWidget* parent = nullptr);

  void setHue(double hue);  // 0 … 1
  void setSaturationValue(double saturation, double value);
  double saturation() const { return saturation_; }
  double value() const { return value_; }
  // The ring's centre in the widget's coordinates.
  QPointF markerPosition() const;

 Q_SIGNALS:
  void picked(double saturation, double value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void pickAt(const QPointF& point);

  int side_;
  double hue_{0};
  double saturation_{0};
  double value_{0};
  QImage square_;
  double squareHue_{-1};
};

// The hue bar: the colour wheel unrolled from left to right.
class ColorHueSlider : public QWidget {
  Q_OBJECT

 public:
  explicit ColorHueSlider(int width, QWidget* parent = nullptr);

  void setHue(double hue);
  double hue() const { return hue_; }

 Q_SIGNALS:
  void picked(double hue);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void pickAt(double x);

  double hue_{0};
  QImage bar_;
};

// The colour picker component: the saturation-value square with its hue bar,
// a preview, the colour in RGB, HSV and HSL, and a field of its six
// hexadecimal digits. No opacity: every colour it makes is opaque. A field
// holding no six-digit colour leaves the colour as it was.
class ColorPickerArea : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 300;

  explicit ColorPickerArea(const QColor& color, QWidget* parent = nullptr);

  QColor color() const { return color_; }
  // From the owner: no colorChanged.
  void setColor(const QColor& color);

  ColorSaturationSquare* square() const { return square_; }
  ColorHueSlider* hueSlider() const { return hue_; }
  QLineEdit* hexField() const { return hex_; }
  QWidget* preview() const { return preview_; }
  QLabel* rgbText() const { return rgb_; }
  QLabel* hsvText() const { return hsv_; }
  QLabel* hslText() const { return hsl_; }

  // "RRGGBB" (an optional "#" and blanks around): the opaque colour; an
  // invalid colour for anything else.
  static QColor parseHex(const QString& text);

 Q_SIGNALS:
  void colorChanged(const QColor& color);

 private:
  // Takes the hue (unless grey), saturation and value of `color`.
  void takeHsv(const QColor& color);
  void fromHsv();
  void showColor(bool updateHex);
  void hexEdited(const QString& text);
  void setColorFromHex(const QColor& typed);

  QColor color_;
  double hueF_{0};
  double saturationF_{0};
  double valueF_{0};
  ColorSaturationSquare* square_{};
  ColorHueSlider* hue_{};
  QWidget* preview_{};
  QLabel* rgb_{};
  QLabel* hsv_{};
  QLabel* hsl_{};
  QLineEdit* hex_{};
};

}  // namespace zunaro
