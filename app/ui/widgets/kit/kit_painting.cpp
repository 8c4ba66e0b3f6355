#include "widgets/kit/kit_painting.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zunaro {

QFont KitPainting::font(double size, int weight) {
  QFont font = QApplication::font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  return font;
}

QFont KitPainting::font(const KitTextStyle& style) {
  QFont result = font(style.size, style.weight);
  result.setUnderline(style.underline);
  return result;
}

QIcon KitPainting::icon(const QString& name) {
  // One icon per name: its engine keeps what it rendered, so a card made
  // again does not read and parse the same SVG again.
  // Kept to the process's end, never destroyed after the application.
  static auto* icons = new QHash<QString, QIcon>;
  auto known = icons->constFind(name);
  if (known == icons->constEnd()) {
    known = icons->insert(name, QIcon(QStringLiteral(":/assets/icons/kit/%1.svg").arg(name)));
  }
  return *known;
}

QPixmap KitPainting::tinted(const QIcon& icon, double size, const QColor& tint,
                            qreal devicePixelRatio) {
  const int pixels = std::max(1, static_cast<int>(std::ceil(size * devicePixelRatio)));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, pixels, pixels));
    if (tint.isValid()) {
      painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
      painter.fillRect(image.rect(), tint);
    }
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QPixmap KitPainting::symbol(const QString& text, int pixelSize, qreal devicePixelRatio) {
  // Kept to the process's end, never destroyed after the application;
  // a catalogue has a few dozen symbols, the bound only guards odd input.
  static auto* drawn = new QHash<QString, QPixmap>;
  const QString key = QStringLiteral("%1|%2|%3").arg(pixelSize).arg(devicePixelRatio).arg(text);
  auto known = drawn->constFind(key);
  if (known != drawn->constEnd()) return *known;
  if (drawn->size() >= 512) drawn->clear();
  const QFont font = KitPainting::font(pixelSize);
  const QFontMetricsF metrics(font);
  const QSizeF size(std::max(1.0, metrics.horizontalAdvance(text)), metrics.height());
  QImage image(std::max(1, static_cast<int>(std::ceil(size.width() * devicePixelRatio))),
               std::max(1, static_cast<int>(std::ceil(size.height() * devicePixelRatio))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(0xFF232323));
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  drawn->insert(key, pixmap);
  return pixmap;
}

QPainterPath KitPainting::roundedRect(const QRectF& r, double tl, double tr, double br, double bl) {
  const double limit = std::min(r.width(), r.height()) / 2;
  tl = std::min(tl, limit);
  tr = std::min(tr, limit);
  br = std::min(br, limit);
  bl = std::min(bl, limit);
  QPainterPath path;
  path.moveTo(r.left() + tl, r.top());
  path.lineTo(r.right() - tr, r.top());
  if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
  path.lineTo(r.right(), r.bottom() - br);
  if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
  path.lineTo(r.left() + bl, r.bottom());
  if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
  path.lineTo(r.left(), r.top() + tl);
  if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
  path.closeSubpath();
  return path;
}

void KitPainting::paintShadow(QPainter& painter, const QRectF& rect, double radius,
                              double elevation) {
  if (elevation <= 0) return;
  painter.save();
  painter.setPen(Qt::NoPen);
  // Layers growing outwards and fading: a cheap blur, offset a little down.
  const int layers = std::max(2, static_cast<int>(std::ceil(elevation * 1.5)));
  for (int i = layers; i >= 1; --i) {
    const double grow = elevation * i / layers;
    const int alpha = static_cast<int>(std::lround(40.0 / layers));
    painter.setBrush(QColor(0, 0, 0, alpha));
    painter.drawRoundedRect(rect.adjusted(-grow, -grow * 0.5, grow, grow * 1.2), radius + grow,
                            radius + grow);
  }
  painter.restore();
}

}  // namespace zunaro
