/*
 * Draws a square icon button entirely from its options struct. The setters change that struct and
 * schedule a repaint; painting resolves the tint once and then layers highlight, focus ring, icon
 * and dot, each over the one before. The widget's size is fixed in the constructor from icon size
 * and padding, which no setter touches.
 */
#include "widgets/kit/kit_icon_button.h"

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

#include <QPainter>

#include <cmath>

namespace zunaro {

KitIconButton::KitIconButton(Options options, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  if (!options_.tooltip.isEmpty()) setToolTip(options_.tooltip);
  setFixedSize(sizeHint());
  // Hooked to clicked() rather than to mouse events, so a press of the space bar runs the callback
  // too.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (options_.onPressed) options_.onPressed();
  });
}

// The symbol has to be cleared, since paintEvent prefers it and would go on hiding the new icon.
void KitIconButton::setIcon(const QIcon& icon) {
  options_.icon = icon;
  options_.symbol = KitIcon::None;
  update();
}

// Shows only while no themeColor is set, because tint() prefers that one.
void KitIconButton::setColor(const QColor& color) {
  options_.color = color;
  update();
}

void KitIconButton::setOpacity(double opacity) {
  options_.opacity = opacity;
  update();
}

QColor KitIconButton::tint() const {
  if (options_.themeColor) return options_.themeColor->current();
  return options_.color;
}

void KitIconButton::setMarked(bool marked) {
  if (marked_ == marked) return;
  marked_ = marked;
  update();
}

// With size 24 and padding 6 the widget is 36 wide, so the icon's right edge is at 30 and its top
// at 6. The dot then starts at (23.25, 3.75) and sticks out 2.25 past the icon, still within the
// padding.
QRectF KitIconButton::markRect() const {
  if (!marked_) return {};
  constexpr double kMarkSide = 9;
  const double iconRight = (width() + options_.size) / 2;
  const double iconTop = (height() - options_.size) / 2;
  return {iconRight - kMarkSide * 0.75, iconTop - kMarkSide * 0.25, kMarkSide, kMarkSide};
}

QSize KitIconButton::sizeHint() const {
  const int side = static_cast<int>(std::ceil(options_.size)) + 2 * options_.padding;
  return {side, side};
}

void KitIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor tinted = tint();
  if (underMouse() || isDown()) {
    QColor wash = tinted;
    wash.setAlphaF(isDown() ? 0.22F : 0.12F);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    const QRectF area = QRectF(rect());
    const double radius =
        options_.radius < 0 ? std::min(area.width(), area.height()) / 2 : options_.radius;
    painter.drawRoundedRect(area, radius, radius);
  }
  if (hasFocus()) {
    // The keyboard's place: the kit's ring, in the brand's colour, or in the
    // icon's own where the icon is light (on a dark or brand-coloured bar,
    // where the brand's colour would not show).
    const QRectF area = QRectF(rect());
    const double radius =
        options_.radius < 0 ? std::min(area.width(), area.height()) / 2 - 1.5 : options_.radius;
    // An invalid colour makes paintFocusRing fall back to the theme's primary.
    KitPainting::paintFocusRing(painter, area, radius,
                                tinted.lightnessF() > 0.7 ? tinted : QColor());
  }
  QColor color = tinted;
  // Opacity scales the tint's own alpha: 0.5 at opacity 0.5 paints at 0.25. Highlight and ring are
  // left out of it.
  color.setAlphaF(static_cast<float>(color.alphaF() * options_.opacity));
  const QRectF box((width() - options_.size) / 2, (height() - options_.size) / 2, options_.size,
                   options_.size);
  if (options_.symbol != KitIcon::None) {
    paintKitIcon(painter, options_.symbol, box, color);
  } else {
    const QPixmap pixmap =
        KitPainting::tinted(options_.icon, options_.size, color, devicePixelRatioF());
    // The picture is rounded up to whole device pixels, so it can exceed the asked size: 15 at
    // ratio 1.25 gives 19 pixels, or 15.2 logical. Centring uses that real size.
    const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    const QPointF origin((width() - logical.width()) / 2, (height() - logical.height()) / 2);
    painter.drawPixmap(origin, pixmap);
  }
  if (marked_) {
    // A white ring keeps the dot apart from the icon under it.
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(KitTheme::current().tertiary);
    painter.drawEllipse(markRect());
  }
}

}  // namespace zunaro
