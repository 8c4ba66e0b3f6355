#pragma once

#include <QPointF>
#include <QRectF>

#include <vector>

namespace zunaro::charts {

// Where a trend card's chart lives: the plot area in widget pixels, the
// number of months, the top of the value axis and whether it is a line
// (points from the left edge to the right edge) or bars (evenly spaced).
struct MiniTrendFrame {
  QRectF plot;
  int count{};
  double top{};
  bool line{};
  double barWidth{5};
};

// The pure geometry of a trend card's chart.
class MiniTrendGeometry {
 public:
  // A touch counts within this many pixels of a point (horizontally).
  static constexpr double kTouchDistance = 10;

  static double valueToY(const MiniTrendFrame& frame, double value);
  // The centre of position `index`: a line runs from 0 to n − 1 across the
  // plot (one point stands in the middle); bars share it evenly.
  static double xAt(const MiniTrendFrame& frame, int index);
  static QPointF pointAt(const MiniTrendFrame& frame, int index, double value);
  static QRectF barRect(const MiniTrendFrame& frame, int index, double value);
  // The position a touch at `point` resolves to, or -1: a line's nearest
  // point within kTouchDistance horizontally; a bar within its width and
  // from just above its top down to the axis.
  static int touchedIndex(const MiniTrendFrame& frame, const std::vector<double>& values,
                          QPointF point);
};

}  // namespace zunaro::charts
