#include "widgets/kit/kit_icon_button.h"

#include <QPainter>

namespace zunaro {

KitIconButton::KitIconButton(KitIcon icon, int iconSize, int padding, const QColor& color,
                             QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize), padding_(padding), color_(color) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(sizeHint());
}

void KitIconButton::setColor(const QColor& color) {
  color_ = color;
  update();
}

void KitIconButton::setOpacity(double opacity) {
  opacity_ = opacity;
  update();
}

QSize KitIconButton::sizeHint() const {
  const int side = iconSize_ + 2 * padding_;
  return {side, side};
}

void KitIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (hovered_ || isDown()) {
    QColor wash = color_;
    wash.setAlphaF(isDown() ? 0.22F : 0.12F);
    p.setPen(Qt::NoPen);
    p.setBrush(wash);
    p.drawEllipse(rect());
  }
  QColor c = color_;
  c.setAlphaF(static_cast<float>(c.alphaF() * opacity_));
  paintKitIcon(p, icon_, QRectF(padding_, padding_, iconSize_, iconSize_), c);
}

void KitIconButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void KitIconButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace zunaro
