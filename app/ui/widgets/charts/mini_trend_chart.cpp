/*
 * Draws a short series as bars or as a line over a tinted area, with its own axes, labels and
 * tooltip. setSeries keeps the values on screen as the start of the next growth, and paintEvent
 * blends them once for both the series and the touch mark. The axis top and step come from the
 * target values, so the scale takes its new range at once while the shapes still grow into it.
 * While showsDash() holds, a dash replaces the chart and touches find nothing.
 */
#include "widgets/charts/mini_trend_chart.h"

#include "utils/charts/axis_format.h"
#include "utils/charts/bar_chart_geometry.h"
#include "widgets/charts/chart_tooltip.h"
#include "widgets/kit/kit_look.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zunaro {

namespace {

// frame() keeps these four margins free around the plot; paintAxes fits the value labels into the
// left one and the month labels into the bottom one.
constexpr double kTrendLeftBand = 26;
constexpr double kTrendBottomBand = 14;
constexpr double kTrendTopSpace = 6;
constexpr double kTrendRightSpace = 6;
constexpr double kTrendBarWidth = 5;
constexpr double kTrendBarRadius = 2;
constexpr double kTrendLineWidth = 2;
constexpr double kTrendAreaOpacity = 0.18;
constexpr double kTrendGridOpacity = 0.18;
constexpr double kTrendIndicatorOpacity = 0.4;
constexpr double kTrendDotRadius = 3.5;
constexpr double kTrendDotRing = 1.5;
constexpr int kTrendSmallType = 10;
constexpr int kTrendTooltipType = 12;
constexpr double kTrendTooltipMaxWidth = 120;
constexpr double kTrendTooltipPadding = 6;
const QColor kTrendGrey = QColor::fromRgba(0xFF9E9E9E);
const QColor kTrendAxisText = QColor::fromRgba(0xFF757575);

}  // namespace

// animation_ is built from look_.animationMs, so look_ has to stay declared before animation_ in
// the class.
MiniTrendChart::MiniTrendChart(Look look, QWidget* parent)
    : QWidget(parent), look_(look), animation_(this, look_.animationMs) {
  // Without tracking, the touch would follow the pointer only while a button is held.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// shownValues has to run before the members are replaced and the progress is reset, since it reads
// them. A value a quarter of the way from 4 to 8 shows 5, and the new growth starts there.
// Positions the old series did not have start at 0.
void MiniTrendChart::setSeries(std::vector<double> values, QStringList labels) {
  std::vector<double> from(values.size(), 0.0);
  const std::vector<double> shown = shownValues();
  for (size_t i = 0; i < from.size() && i < shown.size(); ++i) from[i] = shown[i];
  from_ = std::move(from);
  values_ = std::move(values);
  labels_ = std::move(labels);
  // A touch that is still in range stays and now refers to the new value at that index.
  if (touched_ >= static_cast<int>(values_.size())) setTouched(-1);
  animation_.restart();
  // restart() does not repaint by itself when the animation has no time, so the update is needed
  // here.
  update();
}

// Starts from 0, so an empty series gives 0 and the result is not negative.
double MiniTrendChart::peak() const {
  double largest = 0;
  for (const double value : values_) largest = std::max(largest, charts::chartValue(value));
  return largest;
}

double MiniTrendChart::axisTop() const {
  return charts::trendAxisTop(peak());
}

double MiniTrendChart::axisStep() const {
  return charts::niceAxisInterval(axisTop());
}

bool MiniTrendChart::isAnimating() const {
  return animation_.isRunning();
}

std::vector<double> MiniTrendChart::valueLabelValues() const {
  if (showsDash()) return {};
  return charts::axisLabelValues(axisTop(), axisStep());
}

QString MiniTrendChart::axisText(double value) const {
  return look_.axisLabel ? look_.axisLabel(value) : charts::formatAxisLabel(value);
}

QStringList MiniTrendChart::valueLabelTexts() const {
  QStringList texts;
  for (const double value : valueLabelValues()) texts << axisText(value);
  return texts;
}

// Keeps one entry per value and leaves it blank where the label is skipped or absent, so that an
// index here is also the index paintAxes gives to xAt.
QStringList MiniTrendChart::monthLabelTexts() const {
  QStringList texts;
  const int count = static_cast<int>(values_.size());
  for (int i = 0; i < count; ++i) {
    texts << (charts::xLabelShown(i, count) && i < labels_.size() ? labels_.at(i) : QString());
  }
  return texts;
}

charts::MiniTrendFrame MiniTrendChart::frame() const {
  charts::MiniTrendFrame frame;
  frame.plot = charts::BarChartGeometry::plotArea(size(), kTrendLeftBand, kTrendTopSpace,
                                                  kTrendRightSpace, kTrendBottomBand);
  frame.count = static_cast<int>(values_.size());
  frame.top = axisTop();
  frame.line = look_.kind == Kind::Line;
  frame.barWidth = kTrendBarWidth;
  return frame;
}

// Uses the target value, so this is where the point ends up and not where it is during the growth.
// An index out of range gives the point (0, 0).
QPointF MiniTrendChart::pointAt(int index) const {
  if (index < 0 || index >= static_cast<int>(values_.size())) return {};
  return charts::MiniTrendGeometry::pointAt(frame(), index, values_[static_cast<size_t>(index)]);
}

QRectF MiniTrendChart::barRect(int index) const {
  if (index < 0 || index >= static_cast<int>(values_.size())) return {};
  return charts::MiniTrendGeometry::barRect(frame(), index, values_[static_cast<size_t>(index)]);
}

// Shows the target value even while the shape is still growing. A value without a label gives a
// single line; otherwise the label stands above the number.
QString MiniTrendChart::tooltipText(int index) const {
  if (index < 0 || index >= static_cast<int>(values_.size())) return {};
  const double value = values_[static_cast<size_t>(index)];
  const QString formatted =
      look_.tooltipFormat ? look_.tooltipFormat(value) : charts::fmtInt(value);
  const QString label = index < labels_.size() ? labels_.at(index) : QString();
  if (label.isEmpty()) return formatted;
  return label + QLatin1Char('\n') + formatted;
}

// Updates the touched index as well as returning it. The search runs on the blended values, so it
// matches what is on screen.
int MiniTrendChart::touchAt(QPointF point) {
  const int index =
      showsDash() ? -1 : charts::MiniTrendGeometry::touchedIndex(frame(), shownValues(), point);
  setTouched(index);
  return index;
}

QSize MiniTrendChart::sizeHint() const {
  return {160, 90};
}

QSize MiniTrendChart::minimumSizeHint() const {
  return {60, 40};
}

// Linear blend per value: from 2 to 10 at a progress of 0.25 gives 4. A value with no stored start
// grows from 0.
std::vector<double> MiniTrendChart::shownValues() const {
  std::vector<double> shown(values_.size(), 0.0);
  for (size_t i = 0; i < values_.size(); ++i) {
    const double target = charts::chartValue(values_[i]);
    const double start = i < from_.size() ? charts::chartValue(from_[i]) : 0.0;
    shown[i] = start + (target - start) * animation_.progress();
  }
  return shown;
}

// Leaving early on the same index spares a repaint and a signal for each mouse move within one
// part.
void MiniTrendChart::setTouched(int index) {
  if (index == touched_) return;
  touched_ = index;
  update();
  Q_EMIT touchedIndexChanged(index);
}

void MiniTrendChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (showsDash()) {
    painter.setPen(kit::kText);
    painter.setFont(kit::font(16, 600));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("—"));
    return;
  }
  const charts::MiniTrendFrame chartFrame = frame();
  const std::vector<double> shown = shownValues();
  // Later steps paint over earlier ones: the axes lie under the series, and the touch mark with
  // its tooltip lies on top.
  paintAxes(painter, chartFrame);
  paintSeries(painter, chartFrame, shown);
  paintTouch(painter, chartFrame, shown);
}

void MiniTrendChart::paintAxes(QPainter& painter, const charts::MiniTrendFrame& chartFrame) const {
  painter.save();
  // Antialiasing is off for the grid only, where the rounded y keeps the lines sharp; it is
  // switched on again before the text.
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(kit::withAlpha(kTrendGrey, kTrendGridOpacity), 1);
  pen.setDashPattern({4, 4});
  pen.setCosmetic(true);
  painter.setPen(pen);
  for (const double value : charts::axisGridValues(chartFrame.top, axisStep())) {
    const double y = std::round(charts::MiniTrendGeometry::valueToY(chartFrame, value));
    painter.drawLine(QPointF(chartFrame.plot.left(), y), QPointF(chartFrame.plot.right(), y));
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QFont font = kit::font(kTrendSmallType);
  painter.setFont(font);
  painter.setPen(kTrendAxisText);
  const QFontMetricsF metrics(font);
  for (const double value : valueLabelValues()) {
    const double y = charts::MiniTrendGeometry::valueToY(chartFrame, value);
    // The box starts at the widget's left edge and is 26 - 3 = 23 wide, which leaves 3 pixels
    // between the text and the plot.
    const QRectF box(0, y - metrics.height() / 2, kTrendLeftBand - 3, metrics.height());
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter,
                     metrics.elidedText(axisText(value), Qt::ElideRight, box.width()));
  }
  const QStringList months = monthLabelTexts();
  // The width for a month label is fixed, whatever the number of values; longer text is elided.
  const double slot = 48;
  for (int i = 0; i < months.size(); ++i) {
    if (months.at(i).isEmpty()) continue;
    const double x = charts::MiniTrendGeometry::xAt(chartFrame, i);
    const QRectF box(x - slot / 2, chartFrame.plot.bottom() + 2, slot, kTrendBottomBand - 2);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(months.at(i), Qt::ElideRight, slot));
  }
  painter.restore();
}

void MiniTrendChart::paintSeries(QPainter& painter, const charts::MiniTrendFrame& chartFrame,
                                 const std::vector<double>& shown) const {
  painter.save();
  if (look_.kind == Kind::Bars) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look_.color);
    for (size_t i = 0; i < shown.size(); ++i) {
      const QRectF bar =
          charts::MiniTrendGeometry::barRect(chartFrame, static_cast<int>(i), shown[i]);
      if (bar.height() <= 0) continue;
      // Low bars need a smaller radius: one 5 wide and 1 high gets 0.5 instead of 2.
      const double radius = std::min({kTrendBarRadius, bar.width() / 2, bar.height() / 2});
      painter.drawRoundedRect(bar, radius, radius);
    }
  } else if (!shown.empty()) {
    QPainterPath line;
    for (size_t i = 0; i < shown.size(); ++i) {
      const QPointF point =
          charts::MiniTrendGeometry::pointAt(chartFrame, static_cast<int>(i), shown[i]);
      if (i == 0) {
        line.moveTo(point);
      } else {
        line.lineTo(point);
      }
    }
    // The area reuses the line and closes it along the axis: down below the last point, back to
    // below the first, then up to the start.
    QPainterPath area = line;
    area.lineTo(charts::MiniTrendGeometry::xAt(chartFrame, static_cast<int>(shown.size()) - 1),
                chartFrame.plot.bottom());
    area.lineTo(charts::MiniTrendGeometry::xAt(chartFrame, 0), chartFrame.plot.bottom());
    area.closeSubpath();
    // The area is painted first and without an outline, so that the line drawn after it keeps its
    // full colour.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::withAlpha(look_.color, kTrendAreaOpacity));
    painter.drawPath(area);
    QPen pen(look_.color, kTrendLineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
  }
  painter.restore();
}

// The spot follows the blended value and so stays on the moving shape, while the tooltip's text
// gives the final value.
void MiniTrendChart::paintTouch(QPainter& painter, const charts::MiniTrendFrame& chartFrame,
                                const std::vector<double>& shown) const {
  if (touched_ < 0 || touched_ >= static_cast<int>(shown.size())) return;
  const double value = shown[static_cast<size_t>(touched_)];
  const QPointF spot = charts::MiniTrendGeometry::pointAt(chartFrame, touched_, value);
  painter.save();
  // Only the line kind gets a mark: a faint upright from the axis to the spot, then the dot, which
  // covers its upper end. Bars show just the tooltip.
  if (look_.kind == Kind::Line) {
    painter.setPen(QPen(kit::withAlpha(look_.color, kTrendIndicatorOpacity), 1));
    painter.drawLine(QPointF(spot.x(), chartFrame.plot.bottom()), spot);
    painter.setPen(QPen(Qt::white, kTrendDotRing));
    painter.setBrush(look_.color);
    painter.drawEllipse(spot, kTrendDotRadius, kTrendDotRadius);
  }
  // The tooltip is at most 120 wide, or as wide as the widget when that is narrower.
  charts::paintChartTooltip(
      painter, tooltipText(touched_), spot, this->width(),
      {.textSize = kTrendTooltipType,
       .padding = kTrendTooltipPadding,
       .maxWidth = std::min(kTrendTooltipMaxWidth, static_cast<double>(this->width()))});
  painter.restore();
}

void MiniTrendChart::mouseMoveEvent(QMouseEvent* event) {
  touchAt(event->position());
  QWidget::mouseMoveEvent(event);
}

// No move event comes once the pointer is outside, so the touch has to be cleared here.
void MiniTrendChart::leaveEvent(QEvent* event) {
  setTouched(-1);
  QWidget::leaveEvent(event);
}

}  // namespace zunaro
