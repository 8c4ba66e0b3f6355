/*
 * Paints one symbol centred in a fixed square, over a circular wash of the same colour while
 * hovered or pressed. Clicks and the pressed state come from QAbstractButton.
 */
#include "widgets/kit/kit_symbol_button.h"

#include <QPainter>

namespace zunaro {

KitSymbolButton::KitSymbolButton(KitIcon icon, int iconSize, int padding, const QColor& color,
                                 QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize), padding_(padding), color_(color) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // Inside the constructor this calls the class's own sizeHint(), which needs iconSize_ and
  // padding_ to be set already.
  setFixedSize(sizeHint());
}

void KitSymbolButton::setColor(const QColor& color) {
  color_ = color;
  update();
}

void KitSymbolButton::setOpacity(double opacity) {
  opacity_ = opacity;
  update();
}

QSize KitSymbolButton::sizeHint() const {
  const int side = iconSize_ + 2 * padding_;
  return {side, side};
}

void KitSymbolButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (hovered_ || isDown()) {
    QColor wash = color_;
    // Replaces the colour's own alpha, so the wash keeps its strength whatever opacity_ is.
    wash.setAlphaF(isDown() ? 0.22F : 0.12F);
    p.setPen(Qt::NoPen);
    p.setBrush(wash);
    p.drawEllipse(rect());
  }
  QColor c = color_;
  // Opacity scales the colour's alpha: 0.5 with opacity 0.5 draws at 0.25. The product has to stay
  // between 0 and 1.
  c.setAlphaF(static_cast<float>(c.alphaF() * opacity_));
  paintKitIcon(p, icon_, QRectF(padding_, padding_, iconSize_, iconSize_), c);
}

void KitSymbolButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void KitSymbolButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace zunaro
