/*
 * Lets the user pick a colour by saturation and value in a square, by hue on a bar, or as typed
 * hex, and keeps these in step. ColorPickerArea holds the state twice, as hue, saturation and
 * value from 0 to 1 and as an RGB colour, and showColor() copies it to the controls. A pick goes
 * through fromHsv() and a typed code through hexEdited(); both end in colorChanged, while
 * setColor() stays silent. The setters of the square and the bar send no signal, so showing a
 * colour cannot start another round.
 */
#include "widgets/company/color_picker_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "utils/color_palette_generator.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

constexpr int kHueBarHeight = 22;
constexpr int kPreviewSide = 52;

// The ring's colour: dark on light colours, white on dark ones.
QColor pickerRingColor(double saturation, double value) {
  // Value 0.9 with saturation 0.2 is near white and gets the dark ring; value 0.9 with saturation
  // 0.8 gets the white one.
  return (value > 0.6 && saturation < 0.4) ? QColor(0x23, 0x23, 0x23) : QColor(Qt::white);
}

// Checked apart from toUInt(), which also takes a leading sign. An empty text passes, so the
// caller tests the length too.
bool pickerHexDigits(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  });
}

// The filled preview square with a thin outline, so white shows on white.
class ColorPreviewSwatch : public QWidget {
 public:
  explicit ColorPreviewSwatch(QWidget* parent) : QWidget(parent) {
    setFixedSize(kPreviewSide, kPreviewSide);
  }
  void setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
    p.setBrush(color_);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }

 private:
  QColor color_;
};

}  // namespace

ColorSaturationSquare::ColorSaturationSquare(int side, QWidget* parent)
    : QWidget(parent), side_(side) {
  setObjectName(QStringLiteral("colorSquare"));
  setFixedSize(side, side);
  setCursor(Qt::CrossCursor);
  // The image covers the whole widget, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorSaturationSquare::setHue(double hue) {
  if (hue == hue_) return;
  hue_ = hue;
  update();
}

void ColorSaturationSquare::setSaturationValue(double saturation, double value) {
  if (saturation == saturation_ && value == value_) return;
  saturation_ = saturation;
  value_ = value;
  update();
}

// The inverse of pickAt(). With a side of 201, saturation 0.25 and value 0.75 give (50, 50): value
// runs upwards, so its axis is turned.
QPointF ColorSaturationSquare::markerPosition() const {
  return {saturation_ * (side_ - 1), (1 - value_) * (side_ - 1)};
}

void ColorSaturationSquare::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The image depends on the hue alone; dragging inside the square only moves the ring over the
  // kept image.
  if (squareHue_ != hue_ || square_.isNull()) {
    // White to the hue across, then transparent to black down.
    square_ = QImage(side_, side_, QImage::Format_RGB32);
    QPainter fill(&square_);
    QLinearGradient across(0, 0, side_, 0);
    across.setColorAt(0, Qt::white);
    across.setColorAt(1, QColor::fromHsvF(float(hue_), 1, 1));
    fill.fillRect(square_.rect(), across);
    // Black laid over with opacity 1 - value scales each channel by the value: halfway down, 255
    // becomes about 128.
    QLinearGradient down(0, 0, 0, side_);
    down.setColorAt(0, QColor(0, 0, 0, 0));
    down.setColorAt(1, QColor(0, 0, 0, 255));
    fill.fillRect(square_.rect(), down);
    fill.end();
    squareHue_ = hue_;
  }
  p.drawImage(0, 0, square_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pickerRingColor(saturation_, value_), 2));
  p.drawEllipse(markerPosition(), 7, 7);
}

void ColorSaturationSquare::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pickAt(event->position());
}

void ColorSaturationSquare::mouseMoveEvent(QMouseEvent* event) {
  // A move event carries no button of its own, so the held ones are tested.
  if (event->buttons() & Qt::LeftButton) pickAt(event->position());
}

void ColorSaturationSquare::pickAt(const QPointF& point) {
  // A drag goes on reporting points outside the square; they are held to its edge, so x = -5 gives
  // saturation 0.
  const double saturation = std::clamp(point.x() / (side_ - 1), 0.0, 1.0);
  const double value = std::clamp(1 - point.y() / (side_ - 1), 0.0, 1.0);
  setSaturationValue(saturation, value);
  Q_EMIT picked(saturation, value);
}

ColorHueSlider::ColorHueSlider(int width, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hueSlider"));
  setFixedSize(width, kHueBarHeight);
  setCursor(Qt::PointingHandCursor);
}

void ColorHueSlider::setHue(double hue) {
  if (hue == hue_) return;
  hue_ = hue;
  update();
}

void ColorHueSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The bar looks the same for all hues and is drawn again only for a new size.
  if (bar_.size() != size()) {
    bar_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    bar_.fill(Qt::transparent);
    QPainter fill(&bar_);
    fill.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wheel(0, 0, width(), 0);
    // Seven stops, a sixth of the wheel apart; fmod() brings the last back to 0, so the bar ends
    // in the red it starts with.
    for (int step = 0; step <= 6; ++step) {
      wheel.setColorAt(step / 6.0, QColor::fromHsvF(float(std::fmod(step / 6.0, 1.0)), 1, 1));
    }
    fill.setPen(Qt::NoPen);
    fill.setBrush(wheel);
    fill.drawRoundedRect(QRectF(0, 4, width(), height() - 8), 7, 7);
  }
  p.drawImage(0, 0, bar_);
  const double x = 2 + hue_ * (width() - 4);
  // The knob stays whole at the ends: at height 22 its centre is held 11 from each side, so at hue
  // 0 the x of 2 becomes 11.
  const QPointF centre(std::clamp(x, height() / 2.0, width() - height() / 2.0), height() / 2.0);
  p.setPen(QPen(Qt::white, 3));
  p.setBrush(QColor::fromHsvF(float(hue_), 1, 1));
  p.drawEllipse(centre, height() / 2.0 - 2, height() / 2.0 - 2);
}

void ColorHueSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pickAt(event->position().x());
}

void ColorHueSlider::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) pickAt(event->position().x());
}

void ColorHueSlider::pickAt(double x) {
  // 1.0 is red again: kept just below it, so the wheel does not jump back.
  const double hue = std::clamp(x / width(), 0.0, 0.9999);
  setHue(hue);
  Q_EMIT picked(hue);
}

ColorPickerArea::ColorPickerArea(const QColor& color, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("colorPickerArea"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  square_ = new ColorSaturationSquare(kWidth, this);
  column->addWidget(square_, 0, Qt::AlignHCenter);
  hue_ = new ColorHueSlider(kWidth, this);
  column->addWidget(hue_, 0, Qt::AlignHCenter);

  auto* details = new QHBoxLayout;
  details->setSpacing(12);
  auto* swatch = new ColorPreviewSwatch(this);
  swatch->setObjectName(QStringLiteral("colorPreview"));
  preview_ = swatch;
  details->addWidget(preview_, 0, Qt::AlignTop);
  auto* values = new QVBoxLayout;
  values->setSpacing(2);
  const auto valueLine = [this, values](const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(KitPainting::font(13));
    label->setStyleSheet(QStringLiteral("color: #4A4A4A;"));
    values->addWidget(label);
    return label;
  };
  rgb_ = valueLine("rgbText");
  hsv_ = valueLine("hsvText");
  hsl_ = valueLine("hslText");
  details->addLayout(values, 1);
  column->addLayout(details);

  hex_ = new QLineEdit(this);
  hex_->setObjectName(QStringLiteral("hexField"));
  hex_->setMaxLength(9);
  hex_->setPlaceholderText(QStringLiteral("#RRGGBB"));
  hex_->setFont(KitPainting::font(15));
  hex_->setFixedWidth(kWidth);
  hex_->setMinimumHeight(40);
  hex_->setStyleSheet(
      QStringLiteral("QLineEdit { border: 1px solid #C8C8C8; border-radius: 8px; padding: 0 10px; "
                     "background: white; color: #232323; }"
                     "QLineEdit[invalid=\"true\"] { border-color: #D32F2F; }"));
  column->addWidget(hex_, 0, Qt::AlignHCenter);

  connect(square_, &ColorSaturationSquare::picked, this, [this](double saturation, double value) {
    saturationF_ = saturation;
    valueF_ = value;
    fromHsv();
  });
  connect(hue_, &ColorHueSlider::picked, this, [this](double hue) {
    hueF_ = hue;
    square_->setHue(hue);
    fromHsv();
  });
  // textEdited comes only from the user's editing, so the text showColor() sets does not come back
  // as an edit.
  connect(hex_, &QLineEdit::textEdited, this, &ColorPickerArea::hexEdited);
  // Last, since showColor() fills the widgets made above.
  setColor(color);
}

// Takes six hex digits with or without "#", spaces around them allowed: "#ff8000" gives 255, 128,
// 0. Anything else, "#F80" included, returns an invalid colour.
QColor ColorPickerArea::parseHex(const QString& text) {
  QString hex = text.trimmed();
  if (hex.startsWith(u'#')) hex.remove(0, 1);
  if (hex.size() != 6 || !pickerHexDigits(hex)) return {};
  return QColor::fromRgb(QRgb(0xFF000000u | hex.toUInt(nullptr, 16)));
}

void ColorPickerArea::setColor(const QColor& color) {
  color_ = color.isValid() ? color : QColor(Qt::black);
  takeHsv(color_);
  showColor(true);
}

void ColorPickerArea::takeHsv(const QColor& color) {
  float h = 0;
  float s = 0;
  float v = 0;
  // getHsvF() reports a hue of -1 for greys, black and white included.
  color.getHsvF(&h, &s, &v);
  // A grey has no hue: the bar stays where it was.
  if (h >= 0) hueF_ = h;
  saturationF_ = s;
  valueF_ = v;
}

// The picked numbers are kept and not read back from the colour. At value 0 the colour is black
// and has lost its hue and saturation, but dragging up again returns to them.
void ColorPickerArea::fromHsv() {
  color_ = QColor::fromHsvF(float(hueF_), float(saturationF_), float(valueF_)).toRgb();
  color_.setAlpha(255);
  showColor(true);
  Q_EMIT colorChanged(color_);
}

void ColorPickerArea::hexEdited(const QString& text) {
  const QColor typed = parseHex(text);
  hex_->setProperty("invalid", !typed.isValid() && !text.trimmed().isEmpty());
  // A style sheet rule on a property is not looked at again when the property changes; polishing
  // anew applies the border that fits.
  hex_->style()->unpolish(hex_);
  hex_->style()->polish(hex_);
  // A half-typed code leaves the last valid colour in place and sends no signal.
  if (!typed.isValid()) return;
  setColorFromHex(typed);
}

void ColorPickerArea::setColorFromHex(const QColor& typed) {
  takeHsv(typed);
  color_ = typed;
  // What is being typed stays as typed.
  showColor(false);
  Q_EMIT colorChanged(color_);
}

void ColorPickerArea::showColor(bool updateHex) {
  square_->setHue(hueF_);
  square_->setSaturationValue(saturationF_, valueF_);
  hue_->setHue(hueF_);
  static_cast<ColorPreviewSwatch*>(preview_)->setColor(color_);
  const QRgb rgb = color_.rgb();
  rgb_->setText(QStringLiteral("RGB  %1, %2, %3").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb)));
  // A hue of 0.9999 rounds to 360 degrees, which the remainder turns into 0.
  hsv_->setText(QStringLiteral("HSV  %1°, %2%, %3%")
                    .arg(qRound(hueF_ * 360) % 360)
                    .arg(qRound(saturationF_ * 100))
                    .arg(qRound(valueF_ * 100)));
  const HSLColorModel hsl = ColorPaletteGenerator::colorToHSL(color_);
  hsl_->setText(QStringLiteral("HSL  %1°, %2%, %3%")
                    .arg(qRound(hsl.hue) % 360)
                    .arg(qRound(hsl.saturation))
                    .arg(qRound(hsl.lightness)));
  if (updateHex) {
    // Pure green, 0x00FF00, comes out as "FF00" and is filled up to "00FF00".
    hex_->setText(u'#' + QString::number(rgb & 0xFFFFFF, 16).toUpper().rightJustified(6, u'0'));
    hex_->setProperty("invalid", false);
  }
}

}  // namespace zunaro
