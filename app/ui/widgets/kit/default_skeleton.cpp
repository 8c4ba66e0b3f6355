/*
 * Lays out a grid of equal placeholder cards and paints them from one shared pixmap. Height, size
 * hint and painting all derive from cellRects(), so the space asked for follows the same geometry
 * as the cards drawn. The height depends on the width, so a change of width has to be announced to
 * the parent layout.
 */
#include "widgets/kit/default_skeleton.h"

#include "widgets/kit/card_skeleton.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>

#include <cmath>

namespace zunaro {

DefaultSkeleton::DefaultSkeleton(DefaultSkeletonOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

QList<QRectF> DefaultSkeleton::cellRects(double width, const DefaultSkeletonOptions& options) {
  QList<QRectF> cells;
  const int cols = columns(options.crossAxisCount);
  // Two columns at width 408 with spacing 8 give cells 200 wide; a width too small for the gaps
  // gives 0, not a negative size.
  const double cellWidth = qMax(0.0, (width - (cols - 1) * options.spacing) / cols);
  // A ratio of zero or less would break the division below, so it counts as square.
  const double ratio = options.childAspectRatio > 0 ? options.childAspectRatio : 1.0;
  const double cellHeight = cellWidth / ratio;
  for (int i = 0; i < qMax(0, options.itemCount); ++i) {
    const int row = i / cols;
    const int col = i % cols;
    cells.append(QRectF(col * (cellWidth + options.spacing), row * (cellHeight + options.spacing),
                        cellWidth, cellHeight));
  }
  return cells;
}

double DefaultSkeleton::gridHeight(double width, const DefaultSkeletonOptions& options) {
  const QList<QRectF> cells = cellRects(width, options);
  // Cells are filled row by row, so the last one always lies in the lowest row.
  return cells.isEmpty() ? 0.0 : cells.last().bottom();
}

int DefaultSkeleton::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(gridHeight(width, options_)));
}

QSize DefaultSkeleton::sizeHint() const {
  const int w = width() > 0 ? width() : 400;
  return {w, heightForWidth(w)};
}

void DefaultSkeleton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The hint follows the width.
  if (event->oldSize().width() != event->size().width()) updateGeometry();
}

void DefaultSkeleton::paintEvent(QPaintEvent* event) {
  const QList<QRectF> cells = cellRects(width(), options_);
  if (cells.isEmpty()) return;
  CardSkeletonOptions card;
  card.lines = options_.lines;
  card.barsPerLine = options_.barsPerLine.value_or(1);
  card.innerPadding = 8;
  card.radius = 14;
  // Every card is the same: one picture of it, drawn at each cell's whole
  // pixel (filling two antialiased rounded shapes per card cost more than
  // the board it stands in for).
  const QPixmap tile = CardSkeleton::cardTile(cells.first().size(), card, devicePixelRatioF());
  const QPointF margin(CardSkeleton::kTileMargin, CardSkeleton::kTileMargin);
  const QRectF dirty(event->rect());
  QPainter p(this);
  for (const QRectF& cell : cells) {
    // The tile is shifted up and left by its margin so that the card itself lands on the cell;
    // tiles outside the area to repaint are skipped.
    const QPointF at(std::round(cell.left()), std::round(cell.top()));
    const QRectF placed(at - margin, tile.deviceIndependentSize());
    if (placed.intersects(dirty)) p.drawPixmap(placed.topLeft(), tile);
  }
}

}  // namespace zunaro
