#pragma once

#include <QPointF>
#include <QString>

class QPainter;

namespace zunaro::charts {

struct ChartTooltipLook {
  double textSize{16};
  double padding{8};
  // At most this wide (the chart's width at the most).
  double maxWidth{};
};

// The charts' tooltip: `text`, a line per '\n', bold and white, centred on a
// dark rounded box just above `anchor` (the top middle of what it tells
// about), kept inside a chart `chartWidth` wide and below its top.
void paintChartTooltip(QPainter& painter, const QString& text, const QPointF& anchor,
                       double chartWidth, const ChartTooltipLook& look);

}  // namespace zunaro::charts
