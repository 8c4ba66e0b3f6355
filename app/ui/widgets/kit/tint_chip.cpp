/*
 * Paints a centred bold text over a translucent rounded fill, in a size fixed at construction from
 * the text.
 */
#include "widgets/kit/tint_chip.h"

#include <QFontMetrics>
#include <QPainter>

#include "widgets/kit/kit_painting.h"

namespace zunaro {

TintChip::TintChip(QString text, Look look, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), look_(std::move(look)) {
  // Measured with the same font that paintEvent uses, or the text would not fit; a text 20 wide
  // gets a chip 30 wide by default.
  const QFontMetrics metrics(KitPainting::font(look_.fontSize, 700));
  setFixedSize(metrics.horizontalAdvance(text_) + look_.horizontalPadding,
               look_.height.value_or(metrics.height() + 8));
}

void TintChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QColor tint = look_.themeTint ? look_.themeTint->current() : look_.tint;
  // Only this copy is made translucent; the text falls back to the opaque tint.
  QColor fill = tint;
  fill.setAlphaF(look_.fillAlpha);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);
  painter.setPen(look_.textColor.value_or(tint));
  painter.setFont(KitPainting::font(look_.fontSize, 700));
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace zunaro
