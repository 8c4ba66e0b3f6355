/*
 * Paints a one-pixel line, taking the theme's colour anew at each paint, so a repaint is enough to
 * pick up a changed theme.
 */
#include "widgets/kit/app_divider.h"

#include "widgets/kit/kit_theme.h"

#include <QPainter>

namespace zunaro {

AppDivider::AppDivider(QWidget* parent) : QWidget(parent) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor AppDivider::color() const {
  QColor color = KitTheme::current().primary;
  color.setAlphaF(0.12);
  return color;
}

void AppDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color());
}

}  // namespace zunaro
