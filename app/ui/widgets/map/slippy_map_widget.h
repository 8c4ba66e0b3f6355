#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace zunaro {

class MapTileCache;

// A raster map in Web Mercator over XYZ tiles: drag to move, the mouse
// wheel, a double click and a pinch to zoom (whole zoom levels, 3 to 19, no
// rotation), tiles from the given cache, grey where a tile is missing and a
// hatched grey where one could not be had (no network, a broken server), the
// attribution at the bottom right and a red pin whose tip marks the centre.
// The map works without tiles: the centre and the pin always follow.
class SlippyMapWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPinSize = 48;
  static inline const QColor kBackground = QColor::fromRgba(0xFFE0E0E0);
  static inline const QColor kPinColor = QColor::fromRgba(0xFFC42033);

  // The cache is not owned; it outlives the widget (the scope keeps it).
  explicit SlippyMapWidget(MapTileCache* tiles, QWidget* parent = nullptr);

  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  int zoom() const { return zoom_; }
  void moveTo(double latitude, double longitude, int zoom);
  void setZoom(int zoom);
  // Moves the map as a drag by this many pixels would (tests, benchmarks).
  void panBy(QPoint pixels);
  // The attribution's text as drawn.
  static QString attribution();
  // Where the attribution is drawn, in widget pixels.
  QRect attributionRect() const;

  QSize sizeHint() const override { return {640, 480}; }

 Q_SIGNALS:
  // The centre or zoom changed, by the user or by moveTo.
  void cameraChanged(double latitude, double longitude, int zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void tileArrived(int z, int x, int y);
  void paintTiles(QPainter& painter);
  void paintPin(QPainter& painter) const;
  void paintAttribution(QPainter& painter) const;

  QPointer<MapTileCache> tiles_;
  double latitude_{0};
  double longitude_{0};
  int zoom_{17};
  QPoint dragFrom_;
  bool dragging_{false};
  int wheelRest_{0};
  double pinchRest_{0};
};

}  // namespace zunaro
