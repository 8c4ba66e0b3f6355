/*
 * Divides a ring into slices by value, finds anchor points for their texts and tells which slice
 * lies under a point. Angles are in degrees from the positive x axis and grow clockwise, because
 * pixel rows grow downwards. sectionAt expects the slices in the unbroken order that slices()
 * returns.
 */
#include "utils/charts/ring_chart_geometry.h"

#include "utils/charts/bar_chart_geometry.h"

#include <cmath>
#include <numbers>

namespace zunaro::charts {

std::vector<RingSlice> RingChartGeometry::slices(const std::vector<double>& values,
                                                 double startOffset) {
  double total = 0;
  for (const double value : values) total += chartValue(value);
  std::vector<RingSlice> result;
  result.reserve(values.size());
  double start = startOffset;
  for (const double value : values) {
    // Values 1 and 3 get 90 and 270 degrees. Without a usable total each sweep is 0, but there is
    // still one slice per value, so indices keep matching.
    const double sweep = total > 0 && std::isfinite(total) ? chartValue(value) / total * 360 : 0;
    result.push_back({start, sweep});
    start += sweep;
  }
  return result;
}

QPointF RingChartGeometry::pointAt(QPointF centre, double distance, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {centre.x() + distance * std::cos(radians), centre.y() + distance * std::sin(radians)};
}

QPointF RingChartGeometry::titleAnchor(const RingShape& shape, const RingSlice& slice) {
  return pointAt(shape.centre, shape.hole + shape.thickness / 2, slice.midDegrees());
}

QPointF RingChartGeometry::badgeAnchor(const RingShape& shape, const RingSlice& slice,
                                       double fraction, QPointF shift) {
  // A fraction of 0.5 is the middle of the band, as in titleAnchor; above 1 the anchor lies beyond
  // hole plus thickness.
  return pointAt(shape.centre, shape.hole + shape.thickness * fraction, slice.midDegrees()) + shift;
}

int RingChartGeometry::sectionAt(const RingShape& shape, const std::vector<RingSlice>& slices,
                                 QPointF point) {
  const double dx = point.x() - shape.centre.x();
  const double dy = point.y() - shape.centre.y();
  const double distance = std::hypot(dx, dy);
  if (distance < shape.hole || distance > shape.outer()) return -1;
  if (slices.empty()) return -1;
  // Angles measured from the first slice's start, clockwise.
  double angle = std::atan2(dy, dx) * 180 / std::numbers::pi - slices.front().startDegrees;
  // fmod keeps the sign, so negative angles are lifted afterwards. With a start of -90, a point to
  // the upper left at -135 gives -45 and then 315.
  angle = std::fmod(angle, 360.0);
  if (angle < 0) angle += 360;
  double start = 0;
  for (size_t i = 0; i < slices.size(); ++i) {
    // Only the first slice's start is read; the later starts are rebuilt by adding up the sweeps.
    const double sweep = slices[i].sweepDegrees;
    if (sweep > 0 && angle >= start && angle < start + sweep) return static_cast<int>(i);
    start += sweep;
  }
  // Rounding can leave the last sliver of a degree unclaimed: it is the last
  // section with a sweep.
  if (start > 0) {
    // Walking backwards skips trailing slices of zero sweep, which must not be hit.
    for (size_t i = slices.size(); i-- > 0;) {
      if (slices[i].sweepDegrees > 0) return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace zunaro::charts
