/*
 * Measures the text, fits a box for it above the anchor and inside the chart, then paints the box
 * and its lines, eliding what does not fit.
 */
#include "widgets/charts/chart_tooltip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>

#include "widgets/kit/kit_look.h"

namespace zunaro::charts {
namespace {

constexpr double kGap = 8;
constexpr double kLineHeight = 1.3;
constexpr double kRadius = 4;
const QColor kFill = QColor::fromRgba(0xF0455A64);

}  // namespace

void paintChartTooltip(QPainter& painter, const QString& text, const QPointF& anchor,
                       double chartWidth, const ChartTooltipLook& look) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  const QFont font = kit::font(look.textSize, 700);
  const QFontMetricsF metrics(font);
  // A text size of 16 gives lines of 20.8, so two lines with a padding of 8 make a box 57.6 high.
  const double lineHeight = look.textSize * kLineHeight;
  double textWidth = 0;
  for (const QString& line : lines)
    textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
  // The caller has to set maxWidth: its default of 0 would leave the box no width.
  const double width = std::min(textWidth + 2 * look.padding, look.maxWidth);
  const double height = lineHeight * lines.size() + 2 * look.padding;
  // The inner max keeps the upper bound from falling below 0 when the box is wider than the chart,
  // as std::clamp requires.
  const double left = std::clamp(anchor.x() - width / 2, 0.0, std::max(0.0, chartWidth - width));
  // Near the top the box slides down over the anchor instead of leaving the chart.
  const double top = std::max(0.0, anchor.y() - kGap - height);
  const QRectF box(left, top, width, height);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kFill);
  painter.drawRoundedRect(box, kRadius, kRadius);
  painter.setPen(Qt::white);
  painter.setFont(font);
  for (int i = 0; i < lines.size(); ++i) {
    const QRectF lineBox(box.left() + look.padding, box.top() + look.padding + i * lineHeight,
                         box.width() - 2 * look.padding, lineHeight);
    painter.drawText(lineBox, Qt::AlignCenter,
                     metrics.elidedText(lines.at(i), Qt::ElideRight, lineBox.width()));
  }
  painter.restore();
}

}  // namespace zunaro::charts
