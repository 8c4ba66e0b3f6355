#include "pages/order/receipt_painters.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zunaro {
namespace {

// How far the blurred shadow reaches past the outline.
constexpr int kShadowMargin = 8;
// Above this many pixels the shadow is kept at a quarter of its size and
// stretched when drawn: a receipt of a thousand lines would otherwise hold
// tens of megabytes for a blur.
constexpr qint64 kFullShadowPixels = 4'000'000;

// A cheap soft blur: down to a quarter and back with smooth scaling.
QImage blurred(const QImage& image) {
  const QSize small(std::max(1, image.width() / 4), std::max(1, image.height() / 4));
  return image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

ReceiptPainter::ReceiptPainter(QColor color, Narrow narrow)
    : color_(std::move(color)), narrow_(narrow) {}

QPainterPath ReceiptPainter::outline(const QSizeF& size, Narrow narrow) {
  const double w = size.width();
  const double h = size.height();
  QPainterPath path;
  if (w <= 0 || h <= 0) return path;
  int teeth = int(std::floor(w / kToothWidth));
  if (narrow == Narrow::oneTooth) {
    teeth = std::clamp(teeth, 1, kMaxTeeth);
  } else if (teeth == 0) {
    return path;
  }
  const double tooth = w / teeth;
  path.moveTo(0, kToothDepth);
  for (int i = 0; i < teeth; ++i) {
    path.lineTo((i + 0.5) * tooth, 0);
    path.lineTo((i + 1) * tooth, kToothDepth);
  }
  path.lineTo(w, h - kToothDepth);
  for (int i = teeth; i >= 1; --i) {
    path.lineTo((i - 0.5) * tooth, h);
    path.lineTo((i - 1) * tooth, h - kToothDepth);
  }
  path.closeSubpath();
  return path;
}

void ReceiptPainter::rebuild(const QSizeF& size) {
  cachedSize_ = size;
  ++builds_;
  path_ = outline(size, narrow_);
  shadow_ = QImage();
  topEdge_ = QPainterPath();
  bottomEdge_ = QPainterPath();
  if (path_.isEmpty()) return;
  // The torn edges alone (a hair over the middle, so no seam shows).
  const QRectF top(0, 0, size.width(), kToothDepth + 0.5);
  const QRectF bottom(0, size.height() - kToothDepth - 0.5, size.width(), kToothDepth + 0.5);
  QPainterPath topBox;
  topBox.addRect(top);
  QPainterPath bottomBox;
  bottomBox.addRect(bottom);
  topEdge_ = path_.intersected(topBox);
  bottomEdge_ = path_.intersected(bottomBox);
  // The shadow of an opaque shape lifted by the elevation: black at 50 %,
  // a little lower than the shape, blurred.
  const QSize canvas(int(std::ceil(size.width())) + 2 * kShadowMargin,
                     int(std::ceil(size.height())) + 2 * kShadowMargin);
  shadowRect_ = QRectF(QPointF(-kShadowMargin, -kShadowMargin), QSizeF(canvas));
  const bool reduced = qint64(canvas.width()) * canvas.height() > kFullShadowPixels;
  const double scale = reduced ? 0.25 : 1.0;
  const QSize drawn(std::max(1, int(canvas.width() * scale)),
                    std::max(1, int(canvas.height() * scale)));
  QImage sharp(drawn, QImage::Format_ARGB32_Premultiplied);
  sharp.fill(Qt::transparent);
  {
    QPainter shadow(&sharp);
    shadow.setRenderHint(QPainter::Antialiasing);
    shadow.scale(scale, scale);
    shadow.translate(kShadowMargin, kShadowMargin + kElevation / 2);
    shadow.fillPath(path_, QColor(0, 0, 0, 128));
  }
  // At a quarter the smooth stretch when drawing is the blur.
  shadow_ = reduced ? sharp : blurred(sharp);
}

void ReceiptPainter::paint(QPainter& painter, const QSizeF& size) {
  if (size != cachedSize_) rebuild(size);
  if (path_.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The paper is opaque: only the shadow's rim around it shows, so only the
  // rim is drawn (a receipt of a thousand lines blends a few strips instead
  // of its whole area).
  const double w = size.width();
  const double h = size.height();
  const double band = kToothDepth + 2 * kShadowMargin;
  const QRectF full = shadowRect_;
  const QList<QRectF> rims{
      QRectF(full.left(), full.top(), full.width(), band - full.top()),
      QRectF(full.left(), h - band, full.width(), full.bottom() - (h - band)),
      QRectF(full.left(), band, kShadowMargin * 2, std::max(0.0, h - 2 * band)),
      QRectF(w - kShadowMargin, band, full.right() - (w - kShadowMargin),
             std::max(0.0, h - 2 * band))};
  const bool stretched = shadow_.size() != full.size().toSize();
  if (stretched) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double sx = shadow_.width() / full.width();
  const double sy = shadow_.height() / full.height();
  for (const QRectF& rim : rims) {
    if (rim.isEmpty()) continue;
    const QRectF source((rim.left() - full.left()) * sx, (rim.top() - full.top()) * sy,
                        rim.width() * sx, rim.height() * sy);
    painter.drawImage(rim, shadow_, source);
  }
  // The paper: the plain middle as a rectangle, the torn edges as paths.
  painter.fillRect(QRectF(0, kToothDepth, w, std::max(0.0, h - 2 * kToothDepth)), color_);
  painter.fillPath(topEdge_, color_);
  painter.fillPath(bottomEdge_, color_);
  painter.restore();
}

QList<QLineF> DashedLinePainter::dashes(double width) {
  QList<QLineF> lines;
  for (double x = 0; x < width; x += kDash + kGap) lines.append(QLineF(x, 0, x + kDash, 0));
  return lines;
}

void DashedLinePainter::paint(QPainter& painter, const QSizeF& size) const {
  painter.save();
  painter.setPen(QPen(color_, 1));
  painter.drawLines(dashes(size.width()));
  painter.restore();
}

}  // namespace zunaro
