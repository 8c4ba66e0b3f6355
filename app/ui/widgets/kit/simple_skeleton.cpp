/*
 * Paints identical placeholder rows from fixed measures. rowHeight gives the distance from row to
 * row, rowGeometry places one row's parts within it, and paintEvent works these out once and
 * repeats them by moving the painter. sizeHint uses the same row height, so the widget's size and
 * the painted rows agree.
 */
#include "widgets/kit/simple_skeleton.h"

#include <QPainter>

namespace zunaro {

namespace {
constexpr double kMarginX = 16;
constexpr double kMarginY = 8;
constexpr double kSkeletonPadding = 16;
constexpr double kCircle = 60;
constexpr double kGap = 16;
constexpr double kTopBar = 16;
constexpr double kBarGap = 8;
constexpr double kBottomBar = 12;
constexpr double kBoxRadius = 12;
constexpr double kBarRadius = 4;
const QColor kLightGrey = QColor::fromRgba(0xFFDDDDDD);
}  // namespace

SimpleSkeleton::SimpleSkeleton(SimpleSkeletonOptions options, QWidget* parent)
    : QWidget(parent), options_(options) {
  // As tall as its rows where there is room, shorter where there is not: a
  // placeholder never makes its window taller than the screen.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  setMaximumHeight(sizeHint().height());
  resize(width(), sizeHint().height());
}

// The taller of picture and bars sets the height: 60 against 16 + 8 + 12 = 36, so a row is 108
// high with the circle and 84 without.
double SimpleSkeleton::rowHeight(bool hideCircle) {
  const double content = qMax(hideCircle ? 0.0 : kCircle, kTopBar + kBarGap + kBottomBar);
  return kMarginY + kSkeletonPadding + content + kSkeletonPadding + kMarginY;
}

// With both widths 400 and the circle shown, the box is 368 x 92 at (16, 8), the circle starts at
// x 32 and the bars at x 108. The column is 260 wide, so the short bar gets 0.4 * 400 = 160.
SimpleSkeleton::Row SimpleSkeleton::rowGeometry(double rowWidth, double windowWidth,
                                                bool hideCircle) {
  Row row;
  const double boxHeight = rowHeight(hideCircle) - 2 * kMarginY;
  row.box = QRectF(kMarginX, kMarginY, qMax(0.0, rowWidth - 2 * kMarginX), boxHeight);
  const QRectF inner =
      row.box.adjusted(kSkeletonPadding, kSkeletonPadding, -kSkeletonPadding, -kSkeletonPadding);
  double x = inner.left();
  if (!hideCircle) {
    row.circle = QRectF(x, inner.center().y() - kCircle / 2, kCircle, kCircle);
    x += kCircle;
  }
  // The gap stays without the circle, so the bars then start at x 48.
  x += kGap;
  const double columnWidth = qMax(0.0, inner.right() - x);
  const double columnTop = inner.center().y() - (kTopBar + kBarGap + kBottomBar) / 2;
  row.topBar = QRectF(x, columnTop, columnWidth, kTopBar);
  row.bottomBar =
      QRectF(x, columnTop + kTopBar + kBarGap, qMin(0.4 * windowWidth, columnWidth), kBottomBar);
  return row;
}

QSize SimpleSkeleton::sizeHint() const {
  // A negative count is treated as no rows, as in the paint loop.
  return {400, qRound(qMax(0, options_.itemCount) * rowHeight(options_.hideCircle))};
}

void SimpleSkeleton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double windowWidth = window()->width();
  const double step = rowHeight(options_.hideCircle);
  const Row row = rowGeometry(width(), windowWidth, options_.hideCircle);
  for (int i = 0; i < options_.itemCount; ++i) {
    // Undoes the shift after each row; otherwise the offsets would add up and the third row would
    // land at 324 instead of 216.
    p.save();
    p.translate(0, i * step);
    // Grey shadow 3 below the box, softened over a few steps.
    p.setPen(Qt::NoPen);
    // The largest shape comes first and the smaller ones lie within it, so the faint layers add up
    // towards the box and the rim gets just one.
    for (int blur = 3; blur >= 1; --blur) {
      p.setBrush(QColor(128, 128, 128, 16));
      p.drawRoundedRect(row.box.translated(0, 3).adjusted(-blur, -blur + 1, blur, blur),
                        kBoxRadius + blur, kBoxRadius + blur);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(row.box, kBoxRadius, kBoxRadius);
    p.setBrush(kLightGrey);
    if (!row.circle.isEmpty()) p.drawEllipse(row.circle);
    p.drawRoundedRect(row.topBar, kBarRadius, kBarRadius);
    p.drawRoundedRect(row.bottomBar, kBarRadius, kBarRadius);
    p.restore();
  }
}

}  // namespace zunaro
