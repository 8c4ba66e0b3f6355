/*
 * Draws a tinted icon over a hover or press highlight and runs options_.onPressed after a left
 * click. Being a plain QWidget, it keeps the press itself: mousePressEvent() sets pressed_,
 * mouseReleaseEvent() clears it and paintEvent() reads it.
 */
#include "widgets/kit/kit_icon_button.h"

#include "widgets/kit/kit_painting.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zunaro {

KitIconButton::KitIconButton(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  if (!options_.tooltip.isEmpty()) setToolTip(options_.tooltip);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KitIconButton::setIcon(const QIcon& icon) {
  options_.icon = icon;
  update();
}

QSize KitIconButton::sizeHint() const {
  // Rounds up so that a fractional icon size still fits: 22.5 with padding 6 gives 23 + 12 = 35.
  const int side = static_cast<int>(std::ceil(options_.size)) + 2 * options_.padding;
  return {side, side};
}

void KitIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hovered_ || pressed_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, pressed_ ? 38 : 20));
    const QRectF area = QRectF(rect());
    // A negative radius becomes half the shorter side, so a 36 by 36 button gets 18, a full
    // circle.
    const double radius =
        options_.radius < 0 ? std::min(area.width(), area.height()) / 2 : options_.radius;
    painter.drawRoundedRect(area, radius, radius);
  }
  const QPixmap pixmap =
      KitPainting::tinted(options_.icon, options_.size, options_.color, devicePixelRatioF());
  // The pixmap's size counts device pixels. At ratio 2, 48 pixels are 24 logical ones, which
  // centres the icon at (36 - 24) / 2 = 6 in a 36 wide button.
  const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
  const QPointF origin((width() - logical.width()) / 2, (height() - logical.height()) / 2);
  painter.drawPixmap(origin, pixmap);
}

void KitIconButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
}

void KitIconButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  // Qt sends the release here even when the pointer has left the widget, so letting go outside
  // cancels the click. The callback runs last, once the pressed state is cleared.
  if (rect().contains(event->position().toPoint()) && options_.onPressed) options_.onPressed();
}

void KitIconButton::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void KitIconButton::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

}  // namespace zunaro
