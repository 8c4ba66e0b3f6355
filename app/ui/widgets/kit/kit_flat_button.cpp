/*
 * Draws a rounded, filled button with its caption and symbol centred as one group. The look held
 * by the button drives both sides of the work: the size hint measures the caption in the look's
 * font, and painting measures it again with the same font to place caption and symbol. Colours are
 * fetched during painting, so a theme colour needs only a repaint to change.
 */
#include "widgets/kit/kit_flat_button.h"

#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"

#include <QFontMetrics>
#include <QPainter>

namespace zunaro {

KitFlatButton::KitFlatButton(const QString& text, Look look, QWidget* parent)
    : QAbstractButton(parent), look_(std::move(look)) {
  setText(text);
  // Hover repaints the button, which draws itself lighter under the mouse.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void KitFlatButton::setLook(const Look& look) {
  look_ = look;
  // The hint depends on the look's font, icon, padding and height, so the layout has to ask again;
  // a repaint alone would keep the old size.
  updateGeometry();
  update();
}

QColor KitFlatButton::fillColor() const {
  return look_.themeFill ? look_.themeFill->current() : look_.fill;
}

QColor KitFlatButton::foregroundColor() const {
  return look_.themeForeground ? look_.themeForeground->current() : look_.foreground;
}

// With the default icon size 24 and gap 8, a 60 wide caption gives 92; an empty caption gives 24,
// as no gap is added.
int KitFlatButton::contentWidth(int textWidth) const {
  if (look_.icon == KitIcon::None && look_.image.isNull()) return textWidth;
  return textWidth + look_.iconSize + (text().isEmpty() ? 0 : look_.gap);
}

QSize KitFlatButton::sizeHint() const {
  const QFontMetrics fm(kit::font(look_.textSize, look_.weight));
  return {contentWidth(fm.horizontalAdvance(text())) + 2 * look_.horizontalPadding, look_.height};
}

QSize KitFlatButton::minimumSizeHint() const {
  return sizeHint();
}

void KitFlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill = isEnabled() ? fillColor() : kit::kDisabledButton;
  const QColor foreground = foregroundColor();
  // A disabled button keeps its flat colour; pressed wins over hover, 25% lighter against 12%.
  if (isEnabled() && (underMouse() || isDown())) fill = fill.lighter(isDown() ? 125 : 112);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);

  const QFont f = kit::font(look_.textSize, look_.weight);
  const QFontMetrics fm(f);
  const bool hasIcon = look_.icon != KitIcon::None || !look_.image.isNull();
  auto paintIcon = [&](double left, double top) {
    const QRectF box(left, top, look_.iconSize, look_.iconSize);
    if (look_.image.isNull()) {
      paintKitIcon(p, look_.icon, box, foreground);
    } else {
      p.drawPixmap(box.topLeft(), KitPainting::tinted(look_.image, look_.iconSize, foreground,
                                                      devicePixelRatioF()));
    }
  };
  const int textWidth = fm.horizontalAdvance(text());
  // At width 200 with a 60 wide caption, content is 92 and x is 54: a leading icon puts the
  // caption at 86, a trailing one sits at 122.
  double x = (width() - contentWidth(textWidth)) / 2.0;
  const double iconY = (height() - look_.iconSize) / 2.0;
  p.setFont(f);
  if (hasIcon && look_.iconFirst) {
    paintIcon(x, iconY);
    x += look_.iconSize + look_.gap;
  }
  p.setPen(foreground);
  p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  x += textWidth + (text().isEmpty() ? 0 : look_.gap);
  if (hasIcon && !look_.iconFirst) {
    paintIcon(x, iconY);
  }
}

}  // namespace zunaro
