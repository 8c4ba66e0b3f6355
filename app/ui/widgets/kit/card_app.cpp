#include "widgets/kit/card_app.h"

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

#include <QPaintEvent>
#include <QPixmap>
#include <QPixmapCache>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace zunaro {

namespace {
int shadowMargin(double elevation) {
  return static_cast<int>(std::ceil(elevation * 1.3));
}

// The side of a corner of the card's picture: the shadow's margin and the
// rounded corner fit in it, so that a row or column just inside it is the
// same along the whole edge.
int cardCornerSide(int margin, double radius) {
  return margin + static_cast<int>(std::ceil(radius)) + 1;
}

// A card of (2 × side + 1) pixels square with its shadow and face, made once
// per look.
QPixmap cardPatch(int margin, double radius, double elevation, const QColor& surface,
                  double ratio) {
  const QString key = QStringLiteral("kit-card:%1:%2:%3:%4:%5")
                          .arg(margin)
                          .arg(radius)
                          .arg(elevation)
                          .arg(surface.rgba(), 8, 16)
                          .arg(ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  const int side = 2 * cardCornerSide(margin, radius) + 1;
  pixmap = QPixmap(QSize(side, side) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(0, 0, side, side).adjusted(margin, margin, -margin, -margin);
    KitPainting::paintShadow(painter, face, radius, elevation);
    painter.setPen(Qt::NoPen);
    painter.setBrush(surface);
    painter.drawRoundedRect(face, radius, radius);
  }
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}
}  // namespace

CardApp::CardApp(QWidget* child, QWidget* parent) : CardApp(child, Options{}, parent) {}

CardApp::CardApp(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), options_(options) {
  auto* layout = new QVBoxLayout(this);
  const int margin = shadowMargin(options_.elevation);
  layout->setContentsMargins(margin, margin, margin, margin);
  if (child != nullptr) layout->addWidget(child);
}

QRectF CardApp::faceRect() const {
  const int margin = shadowMargin(options_.elevation);
  return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

int CardApp::margin(double elevation) {
  return shadowMargin(elevation);
}

void CardApp::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, rect(), options_.elevation, devicePixelRatioF());
}

void CardApp::paint(QPainter& painter, const QRect& rect, double elevation, qreal ratio) {
  const int margin = shadowMargin(elevation);
  const QRectF face = QRectF(rect).adjusted(margin, margin, -margin, -margin);
  const QColor surface = KitTheme::current().surface;
  const double radius = kit::kFieldRadius;
  const int side = cardCornerSide(margin, radius);
  if (surface.alpha() < 255 || rect.width() < 2 * side + 1 || rect.height() < 2 * side + 1) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    KitPainting::paintShadow(painter, face, radius, elevation);
    painter.setPen(Qt::NoPen);
    painter.setBrush(surface);
    painter.drawRoundedRect(face, radius, radius);
    painter.restore();
    return;
  }
  // The shadow's layers blended over a large card cost more than everything
  // on it (the raster engine hands each large antialiased fill to its thread
  // pool): the corners and edges come from one small picture, stretched
  // along the edges, and the opaque middle is one plain fill.
  const QPixmap patch = cardPatch(margin, radius, elevation, surface, ratio);
  const int x = rect.x();
  const int y = rect.y();
  const int w = rect.width();
  const int h = rect.height();
  const int k = side;
  const auto source = [ratio](int sx, int sy, int sw, int sh) {
    return QRectF(sx * ratio, sy * ratio, sw * ratio, sh * ratio);
  };
  painter.drawPixmap(QRectF(x, y, k, k), patch, source(0, 0, k, k));
  painter.drawPixmap(QRectF(x + w - k, y, k, k), patch, source(k + 1, 0, k, k));
  painter.drawPixmap(QRectF(x, y + h - k, k, k), patch, source(0, k + 1, k, k));
  painter.drawPixmap(QRectF(x + w - k, y + h - k, k, k), patch, source(k + 1, k + 1, k, k));
  painter.drawPixmap(QRectF(x + k, y, w - 2 * k, k), patch, source(k, 0, 1, k));
  painter.drawPixmap(QRectF(x + k, y + h - k, w - 2 * k, k), patch, source(k, k + 1, 1, k));
  painter.drawPixmap(QRectF(x, y + k, k, h - 2 * k), patch, source(0, k, k, 1));
  painter.drawPixmap(QRectF(x + w - k, y + k, k, h - 2 * k), patch, source(k + 1, k, k, 1));
  painter.fillRect(QRect(x + k, y + k, w - 2 * k, h - 2 * k), surface);
}

}  // namespace zunaro
