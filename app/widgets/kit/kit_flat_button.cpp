/*
 * Paints a push button from a Look: a rounded fill with the text and an optional icon before or
 * after it, centred as one group. Clicks and the pressed state come from QAbstractButton, while
 * hovering is tracked here by the enter and leave events. sizeHint() and paintEvent() each work
 * out the content width by the same formula, so the two must change together.
 */
#include "widgets/kit/kit_flat_button.h"

#include "widgets/kit/kit_look.h"

#include <QFontMetrics>
#include <QPainter>

namespace zunaro {

KitFlatButton::KitFlatButton(const QString& text, Look look, QWidget* parent)
    : QAbstractButton(parent), look_(std::move(look)) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A new look can change the text size, padding or icon and with them sizeHint(), so the layout is
// told first; update() alone would repaint at the old size.
void KitFlatButton::setLook(const Look& look) {
  look_ = look;
  updateGeometry();
  update();
}

QSize KitFlatButton::sizeHint() const {
  const QFontMetrics fm(kit::font(look_.textSize, look_.weight));
  // Text 60 wide with padding 16, a 20 icon and a gap of 8 gives 60 + 32 + 28 = 120. Without text
  // the gap falls away: 32 + 20 = 52.
  int width = fm.horizontalAdvance(text()) + 2 * look_.horizontalPadding;
  if (look_.icon != KitIcon::None) width += look_.iconSize + (text().isEmpty() ? 0 : look_.gap);
  return {width, look_.height};
}

QSize KitFlatButton::minimumSizeHint() const {
  return sizeHint();
}

void KitFlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill = isEnabled() ? look_.fill : kit::kDisabledButton;
  // A press wins over hovering: 125 is a quarter brighter, 112 slightly so. Disabled buttons stay
  // flat.
  if (isEnabled() && (hovered_ || isDown())) fill = fill.lighter(isDown() ? 125 : 112);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);

  const QFont f = kit::font(look_.textSize, look_.weight);
  const QFontMetrics fm(f);
  const bool hasIcon = look_.icon != KitIcon::None;
  const int textWidth = fm.horizontalAdvance(text());
  const int content =
      textWidth + (hasIcon ? look_.iconSize + (text().isEmpty() ? 0 : look_.gap) : 0);
  // Turns negative when the button is narrower than its content, which is then cut equally at both
  // ends.
  double x = (width() - content) / 2.0;
  const double iconY = (height() - look_.iconSize) / 2.0;
  p.setFont(f);
  if (hasIcon && look_.iconFirst) {
    paintKitIcon(p, look_.icon, QRectF(x, iconY, look_.iconSize, look_.iconSize), look_.foreground);
    x += look_.iconSize + look_.gap;
  }
  p.setPen(look_.foreground);
  p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  x += textWidth + (text().isEmpty() ? 0 : look_.gap);
  if (hasIcon && !look_.iconFirst) {
    paintKitIcon(p, look_.icon, QRectF(x, iconY, look_.iconSize, look_.iconSize), look_.foreground);
  }
}

void KitFlatButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void KitFlatButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace zunaro
