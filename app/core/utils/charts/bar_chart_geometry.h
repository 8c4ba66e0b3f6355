#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace zunaro::charts {

// Where a bar chart's bars live: the plot area in widget pixels, the number
// of bar groups and the top of the value axis (the bottom is 0).
struct BarChartFrame {
  QRectF plot;
  int count{};
  double maxY{};
  double barWidth{};
};

// What the chart draws of a value: NaN, infinities and negatives count 0.
double chartValue(double value);

// The pure geometry of a vertical bar chart. Groups stand evenly spaced
// across the plot (equal gaps between the bars and at both ends).
class BarChartGeometry {
 public:
  // The widget's area less the margins kept for the labels.
  static QRectF plotArea(QSizeF size, double left, double top, double right, double bottom);

  // The top of the value axis: the largest value plus `headroom` (5 in the
  // report charts, so an all-zero chart runs from 0 to 5).
  static double axisTop(const std::vector<double>& values, double headroom);

  // The pixel row of a value, clamped to the axis.
  static double valueToY(const BarChartFrame& frame, double value);
  static double groupCentreX(const BarChartFrame& frame, int index);
  // One bar from 0 to the value.
  static QRectF barRect(const BarChartFrame& frame, int index, double value);
  // Segments stacked from 0 in their order; each rectangle runs from the sum
  // below it to the sum with it.
  static std::vector<QRectF> stackRects(const BarChartFrame& frame, int index,
                                        const std::vector<double>& values);

  // Values of the horizontal grid lines: 0, step, 2·step … up to maxY. A step
  // that would give more than `maxLines` lines is widened by whole multiples,
  // so a huge value never asks for billions of lines.
  static std::vector<double> gridValues(double maxY, double step, int maxLines = 60);

  // The value labels beside the axis: a round interval (1, 2 or 5 times a
  // power of ten, at least `minInterval`) that leaves at least
  // `pixelsPerLabel` between two labels, and the values from 0 to maxY at
  // that interval.
  static double labelInterval(double plotHeight, double maxY, double minInterval = 0,
                              double pixelsPerLabel = 40);
  static std::vector<double> labelValues(double plotHeight, double maxY, double minInterval = 0,
                                         double pixelsPerLabel = 40);
  // A value label: whole numbers plainly, thousands as K, millions as M,
  // billions as B, with at most one decimal.
  static QString compactNumber(double value);

  // The index of the bar under a point, or -1. A bar is hit within `slop`
  // pixels of its width and from `slop` above its top down to the axis, so
  // a bar of height 0 is still reachable at the axis.
  static int barAt(const BarChartFrame& frame, const std::vector<double>& totals, QPointF point,
                   double slop = 4);
};

}  // namespace zunaro::charts
