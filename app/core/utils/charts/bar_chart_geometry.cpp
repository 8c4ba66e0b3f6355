/*
 * Maps chart values to pixel rectangles, axis values and hit results for vertical bars, and keeps
 * no state between calls. plotArea and axisTop yield numbers that fit a frame's plot and maxY;
 * valueToY and groupCentreX then place a value or a group in that frame. barRect joins those two,
 * and stackRects and barAt both go through barRect, so a hit is tested against the same column
 * that is drawn. gridValues and labelValues work in axis units and need valueToY to become pixel
 * rows.
 */
#include "utils/charts/bar_chart_geometry.h"

#include <algorithm>
#include <cmath>

#include "utils/number_text.h"

namespace zunaro::charts {

double chartValue(double value) {
  return std::isfinite(value) && value > 0 ? value : 0.0;
}

QRectF BarChartGeometry::plotArea(QSizeF size, double left, double top, double right,
                                  double bottom) {
  // Margins larger than the widget give an empty plot, not a negative one: 50 wide less 40 and 20
  // is 0, not -10.
  const double width = std::max(0.0, size.width() - left - right);
  const double height = std::max(0.0, size.height() - top - bottom);
  return {left, top, width, height};
}

double BarChartGeometry::axisTop(const std::vector<double>& values, double headroom) {
  double largest = 0;
  // chartValue comes first because one infinite value would make the top infinite, and valueToY
  // would then put every bar on the axis line.
  for (const double value : values) largest = std::max(largest, chartValue(value));
  return largest + chartValue(headroom);
}

double BarChartGeometry::valueToY(const BarChartFrame& frame, double value) {
  // The negated test also catches NaN. Without a usable top every value lies on the axis, and
  // nothing is divided by 0.
  if (!(frame.maxY > 0) || !std::isfinite(frame.maxY)) return frame.plot.bottom();
  const double clamped = std::min(chartValue(value), frame.maxY);
  // Pixel rows grow downwards, so the height is taken off the bottom: in a plot from 10 to 110
  // with maxY 50, value 20 lands at 110 - 0.4 * 100 = 70.
  return frame.plot.bottom() - clamped / frame.maxY * frame.plot.height();
}

double BarChartGeometry::groupCentreX(const BarChartFrame& frame, int index) {
  if (frame.count <= 0) return frame.plot.center().x();
  // Three bars of 20 in a plot 100 wide leave 40 for four gaps of 10, so the centres stand 20, 50
  // and 80 from the left edge.
  const double bars = frame.count * frame.barWidth;
  // Bars wider than the plot share it without gaps.
  const double gap = std::max(0.0, (frame.plot.width() - bars) / (frame.count + 1));
  const double width =
      bars > frame.plot.width() ? frame.plot.width() / frame.count : frame.barWidth;
  return frame.plot.left() + gap * (index + 1) + width * index + width / 2;
}

QRectF BarChartGeometry::barRect(const BarChartFrame& frame, int index, double value) {
  const double centre = groupCentreX(frame, index);
  // This must give the same width as groupCentreX uses, or crowded bars would overlap their
  // neighbours.
  const double width =
      frame.count > 0 ? std::min(frame.barWidth, frame.plot.width() / frame.count) : frame.barWidth;
  const double top = valueToY(frame, value);
  return {centre - width / 2, top, width, frame.plot.bottom() - top};
}

std::vector<QRectF> BarChartGeometry::stackRects(const BarChartFrame& frame, int index,
                                                 const std::vector<double>& values) {
  std::vector<QRectF> rects;
  rects.reserve(values.size());
  // The value 0 is a dummy: only the column's left edge and width are used.
  const QRectF column = barRect(frame, index, 0);
  double below = 0;
  for (const double value : values) {
    // Both edges come from running sums, so one segment's top is exactly the next one's bottom.
    // Sums above maxY are clamped, which leaves such a segment shortened or with height 0.
    const double above = below + chartValue(value);
    const double bottom = valueToY(frame, below);
    const double top = valueToY(frame, above);
    rects.emplace_back(column.left(), top, column.width(), bottom - top);
    below = above;
  }
  return rects;
}

std::vector<double> BarChartGeometry::gridValues(double maxY, double step, int maxLines) {
  std::vector<double> values;
  if (!(maxY > 0) || !std::isfinite(maxY) || !(step > 0) || !std::isfinite(step)) return values;
  maxLines = std::max(maxLines, 2);
  // The count includes the line at 0 and stays a double, since a huge quotient would not fit an
  // int. With maxY 1000, step 1 and 60 lines allowed, 1001 lines widen the step by 17, giving 59
  // lines from 0 to 986.
  const double lines = std::floor(maxY / step) + 1;
  if (lines > maxLines) step *= std::ceil(lines / maxLines);
  for (int i = 0;; ++i) {
    const double value = step * i;
    // The tolerance keeps a top line that rounding lifts slightly over maxY, as 0.1 * 3 exceeds
    // 0.3.
    if (value > maxY + step * 1e-9) break;
    values.push_back(value);
  }
  return values;
}

double BarChartGeometry::labelInterval(double plotHeight, double maxY, double minInterval,
                                       double pixelsPerLabel) {
  if (!(maxY > 0) || !std::isfinite(maxY)) return std::max(minInterval, 1.0);
  // At least one interval is allowed, however low the plot. A height of 200 at 40 pixels per label
  // allows 5; maxY 70 then gives raw 14, power 10 and fraction 1.4, so the interval becomes 20.
  const double allowed = std::max(1.0, std::floor(std::max(plotHeight, 0.0) / pixelsPerLabel));
  const double raw = maxY / allowed;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  double nice = 10;
  if (fraction <= 1.0 + 1e-9) {
    nice = 1;
  } else if (fraction <= 2.0 + 1e-9) {
    nice = 2;
  } else if (fraction <= 5.0 + 1e-9) {
    nice = 5;
  }
  // minInterval wins over the rounded step and is used as it is, even when it is not a round
  // number.
  return std::max(nice * power, minInterval);
}

std::vector<double> BarChartGeometry::labelValues(double plotHeight, double maxY,
                                                  double minInterval, double pixelsPerLabel) {
  std::vector<double> values;
  if (!(maxY > 0) || !std::isfinite(maxY)) {
    // An axis without a usable top still gets its 0 label, whereas gridValues returns no lines for
    // it.
    values.push_back(0);
    return values;
  }
  const double interval = labelInterval(plotHeight, maxY, minInterval, pixelsPerLabel);
  for (int i = 0;; ++i) {
    const double value = interval * i;
    if (value > maxY + interval * 1e-9) break;
    values.push_back(value);
  }
  return values;
}

QString BarChartGeometry::compactNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  struct Unit {
    double size;
    const char* suffix;
  };
  static constexpr Unit kUnits[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "K"}, {1, ""}};
  const double magnitude = std::abs(value);
  for (const Unit& unit : kUnits) {
    // The unit goes by magnitude, so -1500 becomes -1.5 with K. The entry of size 1 takes whatever
    // is below 1000, 0 included.
    if (magnitude >= unit.size || unit.size == 1) {
      const double scaled = std::round(value / unit.size * 10) / 10;
      return NumberText::decimal(scaled, 1) + QLatin1String(unit.suffix);
    }
  }
  return QStringLiteral("0");
}

int BarChartGeometry::barAt(const BarChartFrame& frame, const std::vector<double>& totals,
                            QPointF point, double slop) {
  // Only groups that have a total can be hit, which also keeps the index below within the vector.
  const int count = std::min(frame.count, static_cast<int>(totals.size()));
  if (point.y() > frame.plot.bottom() + slop || point.y() < frame.plot.top() - slop) return -1;
  for (int i = 0; i < count; ++i) {
    const QRectF bar = barRect(frame, i, totals[static_cast<size_t>(i)]);
    // Where the slop of two close bars overlaps, the left one wins because it is tested first.
    if (point.x() >= bar.left() - slop && point.x() <= bar.right() + slop &&
        point.y() >= bar.top() - slop) {
      return i;
    }
  }
  return -1;
}

}  // namespace zunaro::charts
