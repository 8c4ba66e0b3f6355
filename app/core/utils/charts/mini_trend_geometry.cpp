/*
 * Places a trend card's months as points of a line or as bars, and finds the month under a touch.
 * The frame's line flag decides the path: bars are handed to BarChartGeometry through a converted
 * frame, while lines are worked out here. touchedIndex uses xAt again, so touches follow the drawn
 * positions.
 */
#include "utils/charts/mini_trend_geometry.h"

#include "utils/charts/bar_chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace zunaro::charts {

namespace {

BarChartFrame miniTrendBarFrame(const MiniTrendFrame& frame) {
  BarChartFrame bars;
  bars.plot = frame.plot;
  bars.count = frame.count;
  bars.maxY = frame.top;
  bars.barWidth = frame.barWidth;
  return bars;
}

}  // namespace

double MiniTrendGeometry::valueToY(const MiniTrendFrame& frame, double value) {
  if (!(frame.top > 0) || !std::isfinite(frame.top)) return frame.plot.bottom();
  const double clamped = std::min(chartValue(value), frame.top);
  return frame.plot.bottom() - clamped / frame.top * frame.plot.height();
}

double MiniTrendGeometry::xAt(const MiniTrendFrame& frame, int index) {
  if (!frame.line) return BarChartGeometry::groupCentreX(miniTrendBarFrame(frame), index);
  // A single point has no span to divide; count - 1 would be 0 in the division below.
  if (frame.count <= 1) return frame.plot.center().x();
  return frame.plot.left() + frame.plot.width() * index / (frame.count - 1);
}

QPointF MiniTrendGeometry::pointAt(const MiniTrendFrame& frame, int index, double value) {
  return {xAt(frame, index), valueToY(frame, value)};
}

QRectF MiniTrendGeometry::barRect(const MiniTrendFrame& frame, int index, double value) {
  BarChartFrame bars = miniTrendBarFrame(frame);
  return BarChartGeometry::barRect(bars, index, value);
}

int MiniTrendGeometry::touchedIndex(const MiniTrendFrame& frame, const std::vector<double>& values,
                                    QPointF point) {
  const int count = std::min(frame.count, static_cast<int>(values.size()));
  if (count <= 0) return -1;
  // Bars use barAt's own default slop, not kTouchDistance.
  if (!frame.line) return BarChartGeometry::barAt(miniTrendBarFrame(frame), values, point);
  if (point.y() < frame.plot.top() - kTouchDistance ||
      point.y() > frame.plot.bottom() + kTouchDistance) {
    return -1;
  }
  // Points are evenly spaced: the nearest one is the rounded position.
  int nearest = 0;
  if (count > 1 && frame.plot.width() > 0) {
    // With 5 points across 100 pixels, a touch at 40 gives position 1.6 and so index 2, which
    // stands at 50.
    const double position = (point.x() - frame.plot.left()) / frame.plot.width() * (count - 1);
    // Clamping before rounding keeps the index valid for touches beside the plot; these can still
    // hit an end point.
    nearest = static_cast<int>(std::lround(std::clamp(position, 0.0, double(count - 1))));
  }
  // The limit is inclusive: a touch exactly 10 pixels away counts.
  return std::abs(xAt(frame, nearest) - point.x()) <= kTouchDistance ? nearest : -1;
}

}  // namespace zunaro::charts
