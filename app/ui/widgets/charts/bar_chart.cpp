/*
 * Paints stacked vertical bars and tells which bar is under the pointer. setGroups stores the new
 * data with a snapshot of the heights on screen and restarts the growth; shownValue then blends
 * the two whenever the chart repaints. Painting and hit testing take their layout from frame(),
 * which is computed from the current widget size on demand, so a resize needs no extra step.
 * look_.valueAxis picks one of two axis rules, and the grid values, label values and label texts
 * all branch on it, so a new rule has to be added to each.
 */
#include "widgets/charts/bar_chart.h"

#include "utils/charts/axis_format.h"
#include "widgets/charts/chart_tooltip.h"
#include "widgets/kit/kit_look.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zunaro {

namespace {

// Pixels between the plot and the value labels, on whichever side they stand.
constexpr double kValueLabelGap = 6;
const QColor kBarAxisText = QColor::fromRgba(0xFF757575);

}  // namespace

// Passes true for repaintOnHover because the tooltip is drawn in paintEvent and has to follow the
// hovered bar.
BarChart::BarChart(Look look, QWidget* parent)
    : HoverChart(true, look.animationMs, parent), look_(look) {
  // paintEvent does not fill the whole widget, so Qt must still clear the background before it.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(look_.height);
}

// The snapshot has to be taken before from_ and groups_ are replaced, and before growInto resets
// the progress, because shownValue reads all three. A bar halfway from 10 to 20 shows 15, so a new
// target of 30 grows from 15 without a jump.
void BarChart::setGroups(std::vector<BarChartGroup> groups, double maxY, double axisStep) {
  // What is on screen now is where the new bars grow from.
  std::vector<std::vector<double>> from(groups.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    // A segment with no predecessor at the same position starts at 0 and rises from nothing; old
    // segments beyond the new count are dropped.
    from[g].resize(groups[g].segments.size(), 0.0);
    if (g < groups_.size()) {
      for (size_t s = 0; s < from[g].size() && s < groups_[g].segments.size(); ++s) {
        from[g][s] = shownValue(g, s);
      }
    }
  }
  from_ = std::move(from);
  groups_ = std::move(groups);
  maxY_ = std::isfinite(maxY) && maxY > 0 ? maxY : 0.0;
  axisStep_ = std::isfinite(axisStep) && axisStep > 0 ? axisStep : 0.0;
  growInto(static_cast<int>(groups_.size()));
}

charts::BarChartFrame BarChart::frame() const {
  charts::BarChartFrame frame;
  frame.plot = charts::BarChartGeometry::plotArea(size(), look_.leftReserved, look_.topReserved,
                                                  look_.rightReserved, look_.bottomReserved);
  frame.count = static_cast<int>(groups_.size());
  frame.maxY = maxY_;
  frame.barWidth = look_.barWidth;
  return frame;
}

// Sums the target values, not the blended ones, so the result holds still during the growth.
// totals() is the moving counterpart. An index out of range gives an empty rectangle.
QRectF BarChart::barRect(int index) const {
  if (index < 0 || index >= static_cast<int>(groups_.size())) return {};
  double total = 0;
  for (const BarChartSegment& segment : groups_[static_cast<size_t>(index)].segments) {
    total += charts::chartValue(segment.value);
  }
  return charts::BarChartGeometry::barRect(frame(), index, total);
}

QSize BarChart::sizeHint() const {
  return {400, look_.height};
}

QSize BarChart::minimumSizeHint() const {
  return {100, look_.height};
}

// Linear blend from the snapshot to the target: from 4 to 10 at a growth of 0.5 gives 7. The
// indices must be valid in groups_; from_ may lack the entry, and the start is then 0.
double BarChart::shownValue(size_t group, size_t segment) const {
  const double target = charts::chartValue(groups_[group].segments[segment].value);
  const double start = group < from_.size() && segment < from_[group].size()
                           ? charts::chartValue(from_[group][segment])
                           : 0.0;
  return start + (target - start) * growth();
}

// Bar heights as drawn at this moment of the growth, used by the tooltip and the hit test so that
// both follow the visible bar.
std::vector<double> BarChart::totals() const {
  std::vector<double> totals(groups_.size(), 0.0);
  for (size_t g = 0; g < groups_.size(); ++g) {
    for (size_t s = 0; s < groups_[g].segments.size(); ++s) totals[g] += shownValue(g, s);
  }
  return totals;
}

// The order sets the stacking: the bars cover the grid lines, and the tooltip comes last so that
// nothing is drawn over it.
void BarChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const charts::BarChartFrame chartFrame = frame();
  paintGrid(painter, chartFrame);
  paintBars(painter, chartFrame);
  paintLabels(painter, chartFrame);
  paintTooltip(painter, chartFrame);
}

// The StepLeft values depend only on the top and step given with the bars. The CompactRight ones
// also depend on the plot's height, so they can change on a resize.
std::vector<double> BarChart::valueLabelValues() const {
  if (look_.valueAxis == Look::ValueAxis::StepLeft) {
    return charts::axisLabelValues(maxY_, axisStep_);
  }
  return charts::BarChartGeometry::labelValues(frame().plot.height(), maxY_,
                                               look_.minLabelInterval);
}

// Holds one text for each entry of valueLabelValues, in the same order; paintLabels pairs the two
// lists by index.
QStringList BarChart::valueLabelTexts() const {
  QStringList texts;
  for (const double value : valueLabelValues()) {
    if (look_.valueAxis == Look::ValueAxis::StepLeft) {
      texts << (look_.axisLabel ? look_.axisLabel(value) : charts::formatAxisLabel(value));
    } else {
      texts << charts::BarChartGeometry::compactNumber(value);
    }
  }
  return texts;
}

std::vector<double> BarChart::gridLineValues() const {
  if (look_.valueAxis == Look::ValueAxis::StepLeft) {
    return charts::axisGridValues(maxY_, axisStep_);
  }
  return charts::BarChartGeometry::gridValues(maxY_, look_.gridStep);
}

void BarChart::paintGrid(QPainter& painter, const charts::BarChartFrame& chartFrame) const {
  painter.save();
  // With antialiasing off and y rounded below, the one pixel lines stay sharp instead of smearing
  // over two rows.
  painter.setRenderHint(QPainter::Antialiasing, false);
  QColor lineColor = look_.gridColor;
  // The opacity scales the colour's own alpha: an alpha of 0.5 with a gridOpacity of 0.4 gives
  // 0.2.
  lineColor.setAlphaF(
      static_cast<float>(lineColor.alphaF() * std::clamp(look_.gridOpacity, 0.0, 1.0)));
  QPen pen(lineColor, 1);
  pen.setDashPattern({5, 5});
  pen.setCosmetic(true);
  painter.setPen(pen);
  for (const double value : gridLineValues()) {
    const double y = std::round(charts::BarChartGeometry::valueToY(chartFrame, value));
    painter.drawLine(QPointF(chartFrame.plot.left(), y), QPointF(chartFrame.plot.right(), y));
  }
  painter.restore();
}

void BarChart::paintBars(QPainter& painter, const charts::BarChartFrame& chartFrame) const {
  painter.save();
  painter.setPen(Qt::NoPen);
  for (size_t g = 0; g < groups_.size(); ++g) {
    const BarChartGroup& group = groups_[g];
    std::vector<double> values(group.segments.size());
    for (size_t s = 0; s < values.size(); ++s) values[s] = shownValue(g, s);
    const std::vector<QRectF> rects =
        charts::BarChartGeometry::stackRects(chartFrame, static_cast<int>(g), values);
    // Guards front() and back() below. The rectangles run from the axis up, so the last one gives
    // the top left corner of the bar and the first one the bottom right.
    if (rects.empty()) continue;
    // The whole bar is one rounded shape; its segments are cut from it.
    const QRectF whole(rects.back().topLeft(), rects.front().bottomRight());
    if (whole.height() <= 0) continue;
    // The radius may not pass half of either side: a bar 10 wide with a radius of 6 gets 5, and
    // one only 4 high gets 2.
    const double radius = std::min({look_.radius, whole.width() / 2, whole.height() / 2});
    QPainterPath shape;
    shape.addRoundedRect(whole, radius, radius);
    // The inner save and restore keep the clip to this one bar.
    painter.save();
    painter.setClipPath(shape);
    for (size_t s = 0; s < rects.size(); ++s) {
      painter.fillRect(rects[s], group.segments[s].color);
    }
    painter.restore();
  }
  painter.restore();
}

void BarChart::paintLabels(QPainter& painter, const charts::BarChartFrame& chartFrame) const {
  painter.save();
  const QFont font = kit::font(12);
  painter.setFont(font);
  painter.setPen(kBarAxisText);
  const QFontMetricsF metrics(font);
  const bool left = look_.valueAxis == Look::ValueAxis::StepLeft;
  const std::vector<double> values = valueLabelValues();
  const QStringList texts = valueLabelTexts();
  for (size_t i = 0; i < values.size(); ++i) {
    const double y = charts::BarChartGeometry::valueToY(chartFrame, values[i]);
    // The box is centred on the value's y. On the left it ends one gap before the reserved band
    // does, so a band of 40 leaves 34 for right-aligned text; on the right it starts one gap past
    // the plot.
    const QRectF box =
        left ? QRectF(0, y - metrics.height() / 2,
                      std::max(0.0, look_.leftReserved - kValueLabelGap), metrics.height())
             : QRectF(chartFrame.plot.right() + kValueLabelGap, y - metrics.height() / 2,
                      look_.rightReserved - kValueLabelGap, metrics.height());
    painter.drawText(
        box, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
        metrics.elidedText(texts.at(static_cast<qsizetype>(i)), Qt::ElideRight, box.width()));
  }
  if (!groups_.empty()) {
    const QFont barFont = kit::font(look_.bottomLabelSize);
    painter.setFont(barFont);
    const QFontMetricsF barMetrics(barFont);
    // The bars share the plot's width equally for their labels: 300 pixels and 6 bars give 50
    // each, and a longer text is elided rather than run into its neighbour.
    const double slot =
        std::max(1.0, chartFrame.plot.width() / static_cast<double>(groups_.size()));
    for (size_t g = 0; g < groups_.size(); ++g) {
      const double centre = charts::BarChartGeometry::groupCentreX(chartFrame, static_cast<int>(g));
      const QRectF box(centre - slot / 2, chartFrame.plot.bottom() + look_.bottomLabelGap, slot,
                       barMetrics.height());
      painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                       barMetrics.elidedText(groups_[g].bottomLabel, Qt::ElideRight, slot));
    }
  }
  painter.restore();
}

void BarChart::paintTooltip(QPainter& painter, const charts::BarChartFrame& chartFrame) const {
  if (hoveredIndex() < 0 || hoveredIndex() >= static_cast<int>(groups_.size())) return;
  const QString& text = groups_[static_cast<size_t>(hoveredIndex())].tooltip;
  if (text.isEmpty()) return;
  double widest = static_cast<double>(this->width());
  if (look_.tooltipMaxWidth > 0) widest = std::min(widest, look_.tooltipMaxWidth);
  const std::vector<double> shown = totals();
  // The anchor uses the blended total, so the tooltip rides on the bar's top while it grows.
  const QRectF bar = charts::BarChartGeometry::barRect(chartFrame, hoveredIndex(),
                                                       shown[static_cast<size_t>(hoveredIndex())]);
  charts::paintChartTooltip(painter, text, QPointF(bar.center().x(), bar.top()), this->width(),
                            {.textSize = 16, .padding = 8, .maxWidth = widest});
}

// Tests against the blended totals, so that the answer matches the bars on screen and not their
// final heights.
int BarChart::partAt(const QPointF& point) const {
  return charts::BarChartGeometry::barAt(frame(), totals(), point);
}

}  // namespace zunaro
