#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace zunaro {

// The photo tile's own symbols: a framed picture (a sun over hills) with a
// crack through it, and the same picture crossed out.
void paintBrokenPicture(QPainter& painter, const QRectF& box, const QColor& color);
void paintNoPicture(QPainter& painter, const QRectF& box, const QColor& color);

}  // namespace zunaro
