/*
 * Paints the kit's symbols as vector shapes in a 24 by 24 grid, so one set of coordinates serves
 * any size. The painter is moved and scaled onto the target box, the chosen symbol is drawn with a
 * stroking pen or a plain fill, and the painter's state is put back. Symbols switch between stroke
 * and fill as they go, and each switch replaces both pen and brush, so it must come before the
 * shapes it applies to. The icon builder runs the same painting into a pixmap, which fixes the
 * colour at that moment.
 */
#include "widgets/kit/kit_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <initializer_list>

namespace zunaro {

namespace {

// Draws in a 24x24 design grid scaled onto the box.
void strokePen(QPainter& p, const QColor& color, double width) {
  QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  // Clears a brush left by fillWith; otherwise closed outlines such as circles would come out
  // solid.
  p.setBrush(Qt::NoBrush);
}

void fillWith(QPainter& p, const QColor& color) {
  // Without a pen the shape ends exactly at its geometry; a leftover stroke would thicken it.
  p.setPen(Qt::NoPen);
  p.setBrush(color);
}

// The outline through `points` in turn, closed back to the first when asked.
QPainterPath through(std::initializer_list<QPointF> points, bool closed) {
  QPainterPath path;
  for (const QPointF& point : points) {
    if (path.elementCount() == 0) {
      // A new path's position is the origin, so starting with lineTo would add a line from (0, 0).
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  if (closed) path.closeSubpath();
  return path;
}

// Draws only the mark; the caller draws the circle first so that the mark lies on top. It leaves
// the painter filling without a pen, so stroking afterwards needs strokePen again.
void questionMark(QPainter& p, const QColor& color) {
  strokePen(p, color, 2.0);
  QPainterPath q;
  q.moveTo(9.2, 9.3);
  q.cubicTo(9.2, 7.6, 10.5, 6.6, 12.0, 6.6);
  q.cubicTo(13.6, 6.6, 14.8, 7.6, 14.8, 9.1);
  q.cubicTo(14.8, 11.2, 12.0, 11.4, 12.0, 13.8);
  p.drawPath(q);
  fillWith(p, color);
  p.drawEllipse(QPointF(12.0, 17.2), 1.2, 1.2);
}

}  // namespace

// A 48 by 48 box scales the grid by 2, and pen widths with it: a 2.2 stroke becomes 4.4. Width and
// height scale separately, so a box that isn't square stretches the symbol. None or an empty box
// returns before the painter is touched.
void paintKitIcon(QPainter& p, KitIcon icon, const QRectF& box, const QColor& color) {
  if (icon == KitIcon::None || box.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.topLeft());
  p.scale(box.width() / 24.0, box.height() / 24.0);
  switch (icon) {
    case KitIcon::None:
      break;
    case KitIcon::ArrowBack:
      strokePen(p, color, 2.2);
      // The shaft stops at 5.5, half a unit short of the head's tip at 5, so its round cap stays
      // inside the tip.
      p.drawLine(QPointF(19, 12), QPointF(5.5, 12));
      p.drawPolyline(QPolygonF({QPointF(11.5, 5.5), QPointF(5, 12), QPointF(11.5, 18.5)}));
      break;
    case KitIcon::Close:
      strokePen(p, color, 2.2);
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case KitIcon::HelpOutline:
      strokePen(p, color, 1.8);
      p.drawEllipse(QPointF(12, 12), 9.6, 9.6);
      questionMark(p, color);
      break;
    case KitIcon::Help: {
      fillWith(p, color);
      p.drawEllipse(QPointF(12, 12), 10, 10);
      // The mark is white whatever `color` is, since it lies on a disc already filled with
      // `color`.
      questionMark(p, QColor(Qt::white));
      break;
    }
    case KitIcon::CloudOff: {
      strokePen(p, color, 1.9);
      QPainterPath cloud;
      cloud.moveTo(7, 18.5);
      cloud.cubicTo(3.8, 18.5, 2.5, 16.2, 2.5, 14.6);
      cloud.cubicTo(2.5, 12.4, 4.2, 10.8, 6.3, 10.7);
      cloud.cubicTo(7.0, 7.6, 9.4, 5.5, 12.4, 5.5);
      cloud.cubicTo(15.9, 5.5, 18.2, 8.2, 18.4, 11.0);
      cloud.cubicTo(20.4, 11.3, 21.6, 12.9, 21.6, 14.8);
      cloud.cubicTo(21.6, 16.9, 20.0, 18.5, 17.8, 18.5);
      // The curves end at (17.8, 18.5); closing back to (7, 18.5) draws the flat base.
      cloud.closeSubpath();
      p.drawPath(cloud);
      p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
      break;
    }
    case KitIcon::Clock:
      strokePen(p, color, 1.9);
      p.drawEllipse(QPointF(12, 12), 9.2, 9.2);
      p.drawPolyline(QPolygonF({QPointF(12, 6.8), QPointF(12, 12), QPointF(15.6, 14.2)}));
      break;
    case KitIcon::ErrorFilled:
      fillWith(p, color);
      p.drawEllipse(QPointF(12, 12), 10, 10);
      strokePen(p, QColor(Qt::white), 2.2);
      p.drawLine(QPointF(12, 7), QPointF(12, 13));
      fillWith(p, QColor(Qt::white));
      p.drawEllipse(QPointF(12, 16.6), 1.3, 1.3);
      break;
    case KitIcon::Refresh: {
      strokePen(p, color, 2.0);
      // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
      // runs from 60 to 350 degrees and leaves a 70 degree gap at the right for the arrow head.
      p.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 290 * 16);
      const double a = 60 * M_PI / 180.0;
      // The arc's starting point, where the head's tip goes: radius 7.5 around (12, 12) at 60
      // degrees gives about (15.75, 5.5). The sine is subtracted because y grows downwards.
      // Changing the arc's start angle means changing `a` too.
      const QPointF end(12 + 7.5 * std::cos(a), 12 - 7.5 * std::sin(a));
      p.drawPolyline(QPolygonF({end + QPointF(-4.2, -1.0), end, end + QPointF(-0.6, 4.0)}));
      break;
    }
    case KitIcon::Add:
      strokePen(p, color, 2.2);
      p.drawLine(QPointF(12, 5), QPointF(12, 19));
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      break;
    case KitIcon::Buildings:
      strokePen(p, color, 1.7);
      p.drawRect(QRectF(3.5, 8.5, 8, 12));
      p.drawRect(QRectF(11.5, 3.5, 9, 17));
      for (double y : {7.0, 10.5, 14.0}) {
        p.drawLine(QPointF(14.3, y), QPointF(15.3, y));
        p.drawLine(QPointF(16.9, y), QPointF(17.9, y));
      }
      p.drawLine(QPointF(6.3, 12), QPointF(8.6, 12));
      p.drawLine(QPointF(6.3, 15.5), QPointF(8.6, 15.5));
      break;
    case KitIcon::Inbox:
      strokePen(p, color, 1.8);
      p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2.5, 2.5);
      p.drawPolyline(QPolygonF({QPointF(3.5, 13.5), QPointF(8.5, 13.5), QPointF(9.8, 16),
                                QPointF(14.2, 16), QPointF(15.5, 13.5), QPointF(20.5, 13.5)}));
      break;
    case KitIcon::Person:
      fillWith(p, color);
      p.drawEllipse(QPointF(12, 8.5), 4, 4);
      // The upper half of a circle centred at y 21, so the shoulders rise to 13.5 and end in a
      // flat edge at 21.
      p.drawChord(QRectF(4.5, 13.5, 15, 15), 0, 180 * 16);
      break;
    case KitIcon::Search:
      strokePen(p, color, 2.0);
      p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
      p.drawLine(QPointF(15, 15), QPointF(20, 20));
      break;
    case KitIcon::DeleteForever: {
      fillWith(p, color);
      // Lid and handle.
      p.drawRect(QRectF(5, 4.5, 14, 2));
      p.drawRect(QRectF(9.5, 3, 5, 2));
      // Body, with the cross cut out of it.
      QPainterPath body;
      body.addRoundedRect(QRectF(6, 8, 12, 13), 1.5, 1.5);
      QPainterPath cross;
      QPainterPathStroker stroker;
      stroker.setWidth(1.8);
      stroker.setCapStyle(Qt::RoundCap);
      QPainterPath lines;
      lines.moveTo(9.5, 11.5);
      lines.lineTo(14.5, 16.5);
      lines.moveTo(14.5, 11.5);
      lines.lineTo(9.5, 16.5);
      // Only areas can be subtracted, so the two lines are first turned into the outline of a 1.8
      // wide stroke. The hole lets the background through, whatever its colour.
      cross = stroker.createStroke(lines);
      p.drawPath(body.subtracted(cross));
      break;
    }
    case KitIcon::PersonAdd:
      fillWith(p, color);
      p.drawEllipse(QPointF(9.5, 8.5), 3.8, 3.8);
      p.drawChord(QRectF(2.5, 14, 14, 14), 0, 180 * 16);
      // The plus is stroked, while the person before it is filled.
      strokePen(p, color, 2.0);
      p.drawLine(QPointF(19, 6.5), QPointF(19, 13.5));
      p.drawLine(QPointF(15.5, 10), QPointF(22.5, 10));
      break;
    case KitIcon::Globe:
      strokePen(p, color, 1.7);
      p.drawEllipse(QPointF(12, 12), 9.2, 9.2);
      p.drawEllipse(QPointF(12, 12), 4.2, 9.2);
      p.drawLine(QPointF(2.8, 12), QPointF(21.2, 12));
      // The ends follow the globe's circle: 4.8 above the centre, radius 9.2 leaves a half width
      // of about 7.85, so the line runs from about 4.2 to 19.8.
      p.drawLine(QPointF(4.2, 7.2), QPointF(19.8, 7.2));
      p.drawLine(QPointF(4.2, 16.8), QPointF(19.8, 16.8));
      break;
    case KitIcon::Construction: {
      fillWith(p, color);
      p.drawRoundedRect(QRectF(3, 19, 18, 2.6), 1, 1);
      // The cone with two bands cut out, so the stripes show the background.
      const QPainterPath cone = through(
          {QPointF(10.4, 2.5), QPointF(13.6, 2.5), QPointF(18.2, 19), QPointF(5.8, 19)}, true);
      QPainterPath bands;
      // The bands span 3 to 21, wider than the cone at its foot (5.8 to 18.2), so they cut it from
      // edge to edge.
      bands.addRect(QRectF(3, 7.2, 18, 2.4));
      bands.addRect(QRectF(3, 12.6, 18, 2.4));
      p.drawPath(cone.subtracted(bands));
      break;
    }
    case KitIcon::Receipt: {
      strokePen(p, color, 2.0);
      // The torn lower edge zigzags back to the left.
      p.drawPath(through(
          {QPointF(6, 3), QPointF(18, 3), QPointF(18, 21), QPointF(16, 19.5), QPointF(14, 21),
           QPointF(12, 19.5), QPointF(10, 21), QPointF(8, 19.5), QPointF(6, 21)},
          true));
      p.drawLine(QPointF(9, 8), QPointF(15, 8));
      p.drawLine(QPointF(9, 12), QPointF(15, 12));
      break;
    }
    case KitIcon::Print: {
      strokePen(p, color, 2.0);
      p.drawPolyline(QPolygonF({QPointF(7, 9), QPointF(7, 3.5), QPointF(17, 3.5), QPointF(17, 9)}));
      QPainterPath body;
      body.addRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
      p.drawPath(body);
      p.drawRect(QRectF(7, 14, 10, 6.5));
      break;
    }
    case KitIcon::Lock:
    case KitIcon::LockOpen: {
      strokePen(p, color, 2.0);
      p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
      QPainterPath shackle;
      shackle.moveTo(8, 11);
      shackle.lineTo(8, 7.5);
      // Starts at the left, 180 degrees, and sweeps clockwise over the top to (16, 7). A closed
      // lock then runs down to the body at y 11; an open one leaves the right leg hanging clear of
      // it.
      shackle.arcTo(QRectF(8, 3, 8, 8), 180, -180);
      if (icon == KitIcon::Lock)
        shackle.lineTo(16, 11);
      else
        shackle.lineTo(16, 6.5);
      p.drawPath(shackle);
      p.drawLine(QPointF(12, 15), QPointF(12, 17));
      break;
    }
    case KitIcon::History: {
      strokePen(p, color, 2.0);
      QPainterPath face;
      // Moves to the arc's start without drawing; arcTo alone would join it to the origin with a
      // line. The clockwise sweep of 320 degrees leaves a 40 degree gap at the lower left, beside
      // the arrow head.
      face.arcMoveTo(QRectF(3.5, 3.5, 17, 17), 200);
      face.arcTo(QRectF(3.5, 3.5, 17, 17), 200, -320);
      p.drawPath(face);
      p.drawPolyline(QPolygonF({QPointF(2.5, 9.5), QPointF(4.2, 14), QPointF(8, 11.5)}));
      p.drawPolyline(QPolygonF({QPointF(12, 7.5), QPointF(12, 12), QPointF(15, 14)}));
      break;
    }
    case KitIcon::PointOfSale: {
      strokePen(p, color, 2.0);
      p.drawRect(QRectF(6, 3, 12, 7));
      p.drawLine(QPointF(12, 10), QPointF(12, 13));
      QPainterPath till;
      till.addRoundedRect(QRectF(3, 13, 18, 8), 1.5, 1.5);
      p.drawPath(till);
      p.drawLine(QPointF(8, 17), QPointF(16, 17));
      break;
    }
    case KitIcon::Layers: {
      strokePen(p, color, 2.0);
      p.drawPath(through({QPointF(12, 3), QPointF(21, 8), QPointF(12, 13), QPointF(3, 8)}, true));
      // The two layers below show only their lower edges.
      QPainterPath lower;
      for (double y : {12.5, 16.5}) {
        // The 5 unit drop matches the top sheet's lower edges, from y 8 to 13, so the three run
        // parallel.
        lower.addPath(through({QPointF(3, y), QPointF(12, y + 5), QPointF(21, y)}, false));
      }
      p.drawPath(lower);
      break;
    }
    case KitIcon::Bolt: {
      fillWith(p, color);
      p.drawPath(through({QPointF(13.5, 2), QPointF(5, 13.5), QPointF(11, 13.5), QPointF(9.5, 22),
                          QPointF(19, 10), QPointF(13, 10)},
                         true));
      break;
    }
  }
  // Callers go on drawing with the same painter: a flat button with a leading icon paints its
  // caption next, which would otherwise be shifted and scaled.
  p.restore();
}

QIcon kitIcon(KitIcon icon, const QColor& color, int size) {
  // Twice the asked size, for sharpness on dense screens: size 16 gives 32 by 32 pixels, shown as
  // 16 by 16 once the ratio is set.
  QPixmap pixmap(size * 2, size * 2);
  // A new pixmap's content is undefined until filled.
  pixmap.fill(Qt::transparent);
  {
    // The block ends the painter before the pixmap is changed and copied into the icon.
    QPainter p(&pixmap);
    paintKitIcon(p, icon, QRectF(0, 0, size * 2, size * 2), color);
  }
  // Set only after painting: with the ratio at 2 the painter would work in logical units, and a
  // box of `size * 2` would overrun the pixmap.
  pixmap.setDevicePixelRatio(2.0);
  return QIcon(pixmap);
}

}  // namespace zunaro
