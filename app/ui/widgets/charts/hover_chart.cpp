/*
 * Turns mouse moves into the index of a hovered part through the subclass's partAt; setHovered
 * stores it, repaints if asked and signals real changes only.
 */
#include "widgets/charts/hover_chart.h"

#include <QMouseEvent>

namespace zunaro {

HoverChart::HoverChart(bool repaintOnHover, int animationMs, QWidget* parent)
    : QWidget(parent), repaintOnHover_(repaintOnHover), animation_(this, animationMs) {
  // Without tracking, Qt sends move events only while a button is held.
  setMouseTracking(true);
}

void HoverChart::growInto(int count) {
  if (hovered_ >= count) setHovered(-1);
  animation_.restart();
  update();
}

void HoverChart::setHovered(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  if (repaintOnHover_) update();
  Q_EMIT hoveredIndexChanged(index);
}

void HoverChart::mouseMoveEvent(QMouseEvent* event) {
  setHovered(partAt(event->position()));
  QWidget::mouseMoveEvent(event);
}

void HoverChart::leaveEvent(QEvent* event) {
  setHovered(-1);
  QWidget::leaveEvent(event);
}

}  // namespace zunaro
