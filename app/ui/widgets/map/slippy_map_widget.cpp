/*
 * Shows a draggable, zoomable map around one centre point, with a pin and an attribution drawn on
 * top. Mouse, wheel and pinch input turns into a pan or a zoom step, and both end in moveTo, the
 * one place that changes the centre and zoom, schedules a repaint and tells listeners. Each paint
 * works out which tiles cover the widget, drops the old download queue and requests what is still
 * missing. A tile that arrives triggers another paint, which closes the loop.
 */
#include "widgets/map/slippy_map_widget.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <cmath>

#include "service/outside/map_tile_cache.h"
#include "utils/map/web_mercator.h"

namespace zunaro {
namespace {

// Converts between the fractional tile coordinates of WebMercator and widget pixels, so panning
// and painting have to use the same value.
constexpr int kMapTile = WebMercator::kTileSize;

// The placeholder of a tile that could not be had: the background with a
// light grid, so a drag still shows the map moving.
const QImage& unavailableTile() {
  // Painted on first use and then shared by the failed tiles of all maps.
  static const QImage tile = [] {
    QImage image(kMapTile, kMapTile, QImage::Format_ARGB32_Premultiplied);
    image.fill(SlippyMapWidget::kBackground);
    QPainter p(&image);
    p.setPen(QPen(QColor::fromRgba(0xFFD0D0D0), 1));
    // The lines begin at 0 and stop short of the far edge, so two placeholders side by side show
    // one line between them, not two.
    for (int at = 0; at < kMapTile; at += 32) {
      p.drawLine(at, 0, at, kMapTile);
      p.drawLine(0, at, kMapTile, at);
    }
    return image;
  }();
  return tile;
}

}  // namespace

SlippyMapWidget::SlippyMapWidget(MapTileCache* tiles, QWidget* parent)
    : QWidget(parent), tiles_(tiles) {
  setObjectName(QStringLiteral("slippyMap"));
  // Qt no longer clears the widget before a paint, so paintEvent must fill the whole rect itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_AcceptTouchEvents);
  setMouseTracking(false);
  setCursor(Qt::OpenHandCursor);
  setFocusPolicy(Qt::ClickFocus);
  if (tiles_) connect(tiles_, &MapTileCache::tileChanged, this, &SlippyMapWidget::tileArrived);
}

QString SlippyMapWidget::attribution() {
  return QStringLiteral("© OpenStreetMap contributors");
}

// The values are normalised before they are stored, so listeners may receive others than the
// caller passed. The signal also goes out when nothing changed, so a slot that answers with moveTo
// must stop the loop itself.
void SlippyMapWidget::moveTo(double latitude, double longitude, int zoom) {
  latitude_ = WebMercator::clampLatitude(latitude);
  longitude_ = WebMercator::wrapLongitude(longitude);
  zoom_ = WebMercator::clampZoom(zoom);
  update();
  Q_EMIT cameraChanged(latitude_, longitude_, zoom_);
}

// Zooms around the centre, not the pointer. At a zoom limit the clamped value equals the current
// one, and neither a repaint nor a signal follows.
void SlippyMapWidget::setZoom(int zoom) {
  const int next = WebMercator::clampZoom(zoom);
  if (next == zoom_) return;
  moveTo(latitude_, longitude_, next);
}

// The map follows the pointer, so the centre moves the opposite way: a drag of half a tile to the
// right lowers the centre's tile x by 0.5.
void SlippyMapWidget::panBy(QPoint pixels) {
  const QPointF centre = WebMercator::toTile(latitude_, longitude_, zoom_);
  const QPointF moved(centre.x() - double(pixels.x()) / kMapTile,
                      centre.y() - double(pixels.y()) / kMapTile);
  const QPointF point = WebMercator::toLatLon(moved.x(), moved.y(), zoom_);
  // The point carries the latitude in x and the longitude in y.
  moveTo(point.x(), point.y(), zoom_);
}

void SlippyMapWidget::tileArrived(int z, int, int) {
  if (z == zoom_ || z == zoom_ - 1) update();
}

void SlippyMapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  paintTiles(painter);
  painter.setRenderHint(QPainter::Antialiasing);
  paintPin(painter);
  paintAttribution(painter);
}

void SlippyMapWidget::paintTiles(QPainter& painter) {
  if (!tiles_) return;
  const QPointF centre = WebMercator::toTile(latitude_, longitude_, zoom_);
  // The world pixel at the widget's top-left corner.
  const double left = centre.x() * kMapTile - width() / 2.0;
  const double top = centre.y() * kMapTile - height() / 2.0;
  // floor, not a cast: with left at -10 the first column is -1, while a cast would give 0 and
  // leave a gap at the edge.
  const int firstX = int(std::floor(left / kMapTile));
  const int firstY = int(std::floor(top / kMapTile));
  // The last visible pixel is width() - 1, so a view that ends exactly on a tile border does not
  // take in one more column.
  const int lastX = int(std::floor((left + width() - 1) / kMapTile));
  const int lastY = int(std::floor((top + height() - 1) / kMapTile));
  // The tiles of the old view are not fetched any more; those in flight
  // finish into the cache.
  tiles_->clearQueue();
  // Nearest the centre first: they are asked for last, so served first.
  for (int y = lastY; y >= firstY; --y) {
    // Columns wrap around the world but rows do not, so the area past the poles keeps the
    // background.
    if (!WebMercator::validTileY(y, zoom_)) continue;
    for (int x = lastX; x >= firstX; --x) {
      const QPoint at(int(std::lround(x * double(kMapTile) - left)),
                      int(std::lround(y * double(kMapTile) - top)));
      // Only the key is wrapped. The position keeps the raw x, so a column past the date line is
      // drawn in place with the tile from the other side.
      const MapTileKey key{zoom_, WebMercator::wrapTileX(x, zoom_), y};
      const QImage image = tiles_->tile(key);
      if (!image.isNull()) {
        painter.drawImage(QRect(at, QSize(kMapTile, kMapTile)), image);
        continue;
      }
      const MapTileCache::State state = tiles_->state(key);
      // Leaves before the request below, so repaints do not ask for a failed tile again.
      if (state == MapTileCache::State::failed) {
        painter.drawImage(at, unavailableTile());
        continue;
      }
      // While it loads, the parent tile's quarter stands in, when cached.
      if (zoom_ > WebMercator::kMinZoom) {
        // Tile 5/2 has the parent 2/1 and uses its top right quarter: 5 % 2 moves half a tile
        // across, 2 % 2 moves nothing down. The parent is only looked up here, not requested.
        const MapTileKey parent{zoom_ - 1, key.x / 2, y / 2};
        const QImage coarse = tiles_->tile(parent);
        if (!coarse.isNull()) {
          const QRect quarter((key.x % 2) * kMapTile / 2, (y % 2) * kMapTile / 2, kMapTile / 2,
                              kMapTile / 2);
          painter.drawImage(QRect(at, QSize(kMapTile, kMapTile)), coarse, quarter);
        }
      }
      tiles_->request(key);
    }
  }
}

void SlippyMapWidget::paintPin(QPainter& painter) const {
  // A drop whose tip is the centre: a round head over a point, 48 tall.
  const QPointF tip(width() / 2.0, height() / 2.0);
  const double h = kPinSize;
  // With a size of 48 the radius is 14.4 and the head's centre lies 31.6 above the tip, so the
  // outline reaches 46 up.
  const double r = h * 0.3;
  const QPointF head(tip.x(), tip.y() - h + r + 2);
  QPainterPath path;
  path.moveTo(tip);
  path.cubicTo(QPointF(tip.x() - r * 0.35, tip.y() - h * 0.3), QPointF(head.x() - r, head.y() + r),
               QPointF(head.x() - r, head.y()));
  // Qt counts angles counterclockwise, so -180 runs from the left side over the top to the right,
  // starting where the first curve ended.
  path.arcTo(QRectF(head.x() - r, head.y() - r, 2 * r, 2 * r), 180, -180);
  path.cubicTo(QPointF(head.x() + r, head.y() + r), QPointF(tip.x() + r * 0.35, tip.y() - h * 0.3),
               tip);
  painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
  painter.setBrush(kPinColor);
  painter.drawPath(path);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(head, r * 0.4, r * 0.4);
}

// The extra 12 and 4 pixels become margins of 6 and 2 around the centred text. The font size must
// match the one in paintAttribution.
QRect SlippyMapWidget::attributionRect() const {
  QFont font = this->font();
  font.setPixelSize(11);
  const QFontMetrics metrics(font);
  const QSize size(metrics.horizontalAdvance(attribution()) + 12, metrics.height() + 4);
  return QRect(QPoint(width() - size.width(), height() - size.height()), size);
}

void SlippyMapWidget::paintAttribution(QPainter& painter) const {
  const QRect box = attributionRect();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.drawRect(box);
  QFont font = this->font();
  font.setPixelSize(11);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(0xFF333333));
  painter.drawText(box, Qt::AlignCenter, attribution());
}

void SlippyMapWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  dragFrom_ = event->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void SlippyMapWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  const QPoint now = event->position().toPoint();
  const QPoint delta = now - dragFrom_;
  // The next delta counts from here, because panBy has already moved the centre. Measuring from
  // the press would apply earlier movement again.
  dragFrom_ = now;
  if (!delta.isNull()) panBy(delta);
}

void SlippyMapWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
  }
  QWidget::mouseReleaseEvent(event);
}

void SlippyMapWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    setZoom(zoom_ + 1);
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void SlippyMapWidget::wheelEvent(QWheelEvent* event) {
  // One notch (120) per zoom level; touchpads send smaller steps.
  wheelRest_ += event->angleDelta().y();
  // Steps of 50, 50 and 50 add up to 150: one level, with 30 kept for the next event. Division
  // truncates towards zero, so scrolling back behaves alike.
  const int steps = wheelRest_ / 120;
  if (steps != 0) {
    wheelRest_ -= steps * 120;
    setZoom(zoom_ + steps);
  }
  event->accept();
}

bool SlippyMapWidget::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      pinchRest_ += gesture->value();
      // Three pinch values of 0.2 make one level. Unlike the wheel, the excess is dropped, so one
      // event changes the zoom by at most one level.
      if (std::abs(pinchRest_) >= 0.5) {
        setZoom(zoom_ + (pinchRest_ > 0 ? 1 : -1));
        pinchRest_ = 0;
      }
      return true;
    }
  }
  return QWidget::event(event);
}

}  // namespace zunaro
