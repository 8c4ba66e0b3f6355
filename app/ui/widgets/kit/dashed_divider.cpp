/*
 * Paints a one-pixel-high dashed rule by working out the dash spans for the current width at each
 * paint, so a resize leaves no stored spans to refresh.
 */
#include "widgets/kit/dashed_divider.h"

#include <QPainter>

namespace zunaro {

namespace {
constexpr double kDash = 5;
constexpr double kStep = 9;
}  // namespace

DashedDivider::DashedDivider(Options options, QWidget* parent)
    : QWidget(parent), options_(options) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DashedDivider::setColor(const QColor& color) {
  if (color == options_.color) return;
  options_.color = color;
  update();
}

QList<QPair<double, double>> DashedDivider::dashes(double width) {
  QList<QPair<double, double>> out;
  // Width 20 gives 0–5, 9–14 and 18–23, the last cut by the widget's edge; a width of 0 gives no
  // dashes.
  for (double start = 0; start < width; start += kStep) out.append({start, start + kDash});
  return out;
}

void DashedDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The stroke runs along the top edge, one pixel wide.
  for (const auto& [start, end] : dashes(width()))
    painter.fillRect(QRectF(start, 0, end - start, 1), options_.color);
}

}  // namespace zunaro
