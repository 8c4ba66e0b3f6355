#include "widgets/kit/default_skeleton.h"

#include "widgets/kit/card_skeleton.h"

#include <QPainter>

#include <cmath>

namespace zunaro {

DefaultSkeleton::DefaultSkeleton(DefaultSkeletonOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QList<QRectF> DefaultSkeleton::cellRects(double width, const DefaultSkeletonOptions& options) {
  QList<QRectF> cells;
  const int cols = columns(options.crossAxisCount);
  const double cellWidth = qMax(0.0, (width - (cols - 1) * options.spacing) / cols);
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
  return cells.isEmpty() ? 0.0 : cells.last().bottom();
}

int DefaultSkeleton::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(gridHeight(width, options_)));
}

QSize DefaultSkeleton::sizeHint() const {
  return {400, heightForWidth(400)};
}

void DefaultSkeleton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  CardSkeletonOptions card;
  card.lines = options_.lines;
  card.barsPerLine = options_.barsPerLine.value_or(1);
  card.innerPadding = 8;
  card.radius = 14;
  for (const QRectF& cell : cellRects(width(), options_)) CardSkeleton::paintCard(p, cell, card);
}

}  // namespace zunaro
