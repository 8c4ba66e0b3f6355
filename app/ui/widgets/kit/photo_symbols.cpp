/*
 * Draws two small picture symbols with plain painter shapes, scaled to the box they are given.
 * Both start from the same framed picture and then paint their own mark over it, a crack or a
 * diagonal stroke, so the frame has to come first. Each saves and restores the painter, which
 * leaves the caller's pen, brush and composition mode as they were.
 */
#include "widgets/kit/photo_symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace zunaro {
namespace {

// Every inset and thickness comes from the width, so the proportions suit a square box. At 100 by
// 100 the stroke is 8 and the frame 80 by 70.
void paintPictureFrame(QPainter& p, const QRectF& box, const QColor& color) {
  const double w = box.width();
  const double stroke = std::max(1.0, w * 0.08);
  const QRectF frame = box.adjusted(w * 0.1, w * 0.15, -w * 0.1, -w * 0.15);
  p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(frame, w * 0.06, w * 0.06);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(QPointF(frame.left() + frame.width() * 0.3, frame.top() + frame.height() * 0.32),
                w * 0.07, w * 0.07);
  QPainterPath hills;
  // One stroke in from the frame's edge: the outline reaches half a stroke inwards, so at width
  // 100 a gap of 4 stays between it and the hills.
  hills.moveTo(frame.left() + stroke, frame.bottom() - stroke);
  hills.lineTo(frame.left() + frame.width() * 0.38, frame.top() + frame.height() * 0.55);
  hills.lineTo(frame.left() + frame.width() * 0.55, frame.top() + frame.height() * 0.72);
  hills.lineTo(frame.left() + frame.width() * 0.72, frame.top() + frame.height() * 0.48);
  hills.lineTo(frame.right() - stroke, frame.bottom() - stroke);
  hills.closeSubpath();
  p.drawPath(hills);
}

}  // namespace

void paintBrokenPicture(QPainter& p, const QRectF& box, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  paintPictureFrame(p, box, color);
  // The crack: a zigzag cut in the background colour of the symbol's tile.
  const double w = box.width();
  QPainterPath crack;
  crack.moveTo(box.left() + w * 0.58, box.top() + w * 0.08);
  crack.lineTo(box.left() + w * 0.46, box.top() + w * 0.4);
  crack.lineTo(box.left() + w * 0.6, box.top() + w * 0.55);
  crack.lineTo(box.left() + w * 0.44, box.top() + w * 0.92);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // A fixed opaque colour, not the `color` passed in: the crack reads as a gap only on a tile of
  // this same grey.
  p.setPen(QPen(QColor::fromRgba(0xFFEEEEEE), std::max(1.5, w * 0.09), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(crack);
  p.restore();
}

void paintNoPicture(QPainter& p, const QRectF& box, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  paintPictureFrame(p, box, color);
  const double w = box.width();
  // The wide band in the tile's grey goes down first and the coloured line over its middle. At
  // width 100 they are 16 and 8 wide, which leaves a clear edge of 4 on either side of the line.
  p.setPen(
      QPen(QColor::fromRgba(0xFFEEEEEE), std::max(2.0, w * 0.16), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(box.left() + w * 0.12, box.top() + w * 0.12),
             QPointF(box.right() - w * 0.12, box.bottom() - w * 0.12));
  p.setPen(QPen(color, std::max(1.0, w * 0.08), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(box.left() + w * 0.12, box.top() + w * 0.12),
             QPointF(box.right() - w * 0.12, box.bottom() - w * 0.12));
  p.restore();
}

}  // namespace zunaro
