#include "widgets/charts/hover_chart.h"

namespace zunaro {

HoverChart::HoverChart(bool repaintOnHover, QWidget* parent)
    : QWidget(parent), repaintOnHover_(repaintOnHover) {
  setMouseTracking(true);
}

void HoverChart::setHovered(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  if (repaintOnHover_) update();
  Q_EMIT hoveredIndexChanged(index);
}

void HoverChart::leaveEvent(QEvent* event) {
  setHovered(-1);
  QWidget::leaveEvent(event);
}

}  // namespace zunaro
