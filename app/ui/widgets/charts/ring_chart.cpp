/*
 * Draws a ring of value-sized sections and tells which one lies under a point. The angles are
 * worked out afresh from the stored sections and the widget's current size whenever they are
 * needed, so a resize leaves nothing stale. Painting scales those angles by the base class's
 * growth() and adds the texts once it reaches 1. Slices and sections are matched by index, so both
 * must keep the same order and length.
 */
#include "widgets/charts/ring_chart.h"

#include "utils/charts/report_chart_data.h"
#include "widgets/kit/kit_look.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zunaro {

namespace {

// A ring section as a path: the outer arc clockwise, the inner one back.
QPainterPath ringSectionPath(const charts::RingShape& shape, double startDegrees,
                             double sweepDegrees) {
  const QRectF outer(shape.centre.x() - shape.outer(), shape.centre.y() - shape.outer(),
                     2 * shape.outer(), 2 * shape.outer());
  const QRectF inner(shape.centre.x() - shape.hole, shape.centre.y() - shape.hole, 2 * shape.hole,
                     2 * shape.hole);
  QPainterPath path;
  // QPainterPath counts angles counter-clockwise; the chart's run clockwise.
  path.arcMoveTo(outer, -startDegrees);
  // Both signs are negated to turn the chart's clockwise angles into Qt's. A start of 90 and a
  // sweep of 90 run from six o'clock to nine o'clock.
  path.arcTo(outer, -startDegrees, -sweepDegrees);
  if (shape.hole > 0) {
    // arcTo first draws a straight line to the start of the new arc, which gives one radial edge;
    // closing the subpath gives the other. The positive sweep runs back to the starting angle.
    path.arcTo(inner, -(startDegrees + sweepDegrees), sweepDegrees);
  } else {
    path.lineTo(shape.centre);
  }
  path.closeSubpath();
  return path;
}

}  // namespace

RingChart::RingChart(Look look, QWidget* parent)
    : HoverChart(false, look.animationMs, parent), look_(look) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(look_.height);
}

void RingChart::setSections(std::vector<RingChartSection> sections) {
  sections_ = std::move(sections);
  growInto(static_cast<int>(sections_.size()));
}

charts::RingShape RingChart::shape() const {
  return {QPointF(width() / 2.0, height() / 2.0), look_.hole, look_.thickness};
}

std::vector<charts::RingSlice> RingChart::slices() const {
  std::vector<double> values;
  values.reserve(sections_.size());
  for (const RingChartSection& section : sections_) values.push_back(section.value);
  return charts::RingChartGeometry::slices(values);
}

QPointF RingChart::textAnchor(int index) const {
  const std::vector<charts::RingSlice> all = slices();
  // An index without a slice gives the point (0, 0).
  if (index < 0 || index >= static_cast<int>(all.size())) return {};
  const charts::RingSlice& slice = all[static_cast<size_t>(index)];
  return sections_[static_cast<size_t>(index)].badge
             ? charts::RingChartGeometry::badgeAnchor(shape(), slice, look_.badgeFraction,
                                                      look_.badgeShift)
             : charts::RingChartGeometry::titleAnchor(shape(), slice);
}

QSize RingChart::sizeHint() const {
  const int side = static_cast<int>(2 * (look_.hole + look_.thickness));
  return {side, look_.height};
}

QSize RingChart::minimumSizeHint() const {
  return {100, look_.height};
}

void RingChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const charts::RingShape ring = shape();
  const std::vector<charts::RingSlice> all = slices();
  // The sections sweep in together: each grows from its own start.
  QPen border(look_.borderColor, look_.borderWidth);
  for (size_t i = 0; i < all.size(); ++i) {
    const double sweep = all[i].sweepDegrees * growth();
    if (sweep <= 0) continue;
    // The start shrinks with the sweep so that neighbours keep touching: at growth 0.5, a slice of
    // 90 degrees from 180 is drawn from 90 to 135.
    const double start = all[i].startDegrees * growth();
    painter.setBrush(sections_[i].color);
    painter.setPen(look_.borderWidth > 0 && all.size() > 1 ? border : QPen(Qt::NoPen));
    painter.drawPath(ringSectionPath(ring, start, std::min(sweep, 360.0)));
  }
  // textAnchor() uses the final angles, so texts drawn earlier would stand off their moving
  // sections.
  if (growth() < 1) return;
  const QFont font = kit::font(look_.textSize, 700);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  painter.setPen(look_.textColor);
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].sweepDegrees <= 0 || sections_[i].text.isEmpty()) continue;
    const QPointF anchor = textAnchor(static_cast<int>(i));
    // With a widget 200 wide, a text 60 wide and an anchor at 190, the left edge of 160 is held at
    // 140. The inner max keeps the clamp's bounds in order when the text is wider than the widget;
    // it then starts at 0.
    const double width = metrics.horizontalAdvance(sections_[i].text) + 2;
    // A badge near the edge stays whole inside the widget.
    const double left =
        std::clamp(anchor.x() - width / 2, 0.0, std::max(0.0, this->width() - width));
    const QRectF box(left, anchor.y() - metrics.height() / 2, width, metrics.height());
    // A title sits on its section: dark or white, whichever reads on it.
    painter.setPen(sections_[i].badge ? look_.textColor
                                      : CategoryPalette::labelOn(sections_[i].color));
    painter.drawText(box, Qt::AlignCenter, sections_[i].text);
  }
}

// Tests against the final slices, even while the sections are still growing.
int RingChart::partAt(const QPointF& point) const {
  return charts::RingChartGeometry::sectionAt(shape(), slices(), point);
}

}  // namespace zunaro
