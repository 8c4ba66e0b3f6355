/*
 * Runs the stored routine on each paint event; the routine must not be empty, since calling it
 * would throw.
 */
#include "widgets/kit/painted_box.h"

#include <QPainter>

#include <utility>

namespace zunaro {

PaintedBox::PaintedBox(Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {}

void PaintedBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paint_(painter, QRectF(rect()));
}

}  // namespace zunaro
