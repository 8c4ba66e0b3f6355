#pragma once

#include <QPointF>

#include <vector>

namespace zunaro::charts {

// One section of a ring: angles in degrees, clockwise on screen from the
// three o'clock direction.
struct RingSlice {
  double startDegrees{};
  double sweepDegrees{};

  double midDegrees() const { return startDegrees + sweepDegrees / 2; }
};

// The ring's size: the hole's radius and the sections' thickness, in pixels.
struct RingShape {
  QPointF centre;
  double hole{};
  double thickness{};

  double outer() const { return hole + thickness; }
};

// The pure geometry of a ring chart.
class RingChartGeometry {
 public:
  // One slice per value, in order, each sweeping its share of the sum; the
  // first starts at `startOffset`. Values that are not positive numbers get
  // no sweep; when nothing is positive every slice is empty.
  static std::vector<RingSlice> slices(const std::vector<double>& values, double startOffset = 0);

  // The point `distance` pixels from the centre in the direction `degrees`.
  static QPointF pointAt(QPointF centre, double distance, double degrees);

  // A section's title: the middle of the section, halfway through the ring.
  static QPointF titleAnchor(const RingShape& shape, const RingSlice& slice);
  // A section's badge: from the hole's edge `fraction` thicknesses outwards
  // (1.3 puts it 0.3 thicknesses beyond the ring), then moved by `shift`.
  static QPointF badgeAnchor(const RingShape& shape, const RingSlice& slice, double fraction,
                             QPointF shift);

  // The section under a point; -1 over the hole, outside the ring or when no
  // section has a sweep.
  static int sectionAt(const RingShape& shape, const std::vector<RingSlice>& slices, QPointF point);
};

}  // namespace zunaro::charts
