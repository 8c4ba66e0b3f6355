/*
 * Measures and paints a caption and an icon in one row, either centred as a group or pushed to the
 * two ends. rowSize and paintRow work out widths and gap by the same rules, so a change to one
 * must be made in the other. Both are static and take everything from their arguments, which lets
 * other widgets paint a row without creating this one. The icon keeps its width; a caption short
 * of room is elided.
 */
#include "widgets/kit/kit_icon_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zunaro {

KitIconText::KitIconText(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  // Clicks and hover pass to the widget beneath, so a button holding this row still receives them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(options_.spread ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                QSizePolicy::Preferred);
}

QSizeF KitIconText::rowSize(const Options& o) {
  const QFontMetricsF metrics(KitPainting::font(o.style));
  const double textWidth = o.text.isEmpty() ? 0 : metrics.horizontalAdvance(o.text);
  const double iconWidth = o.icon.isNull() ? 0 : o.iconSize;
  // A gap counts only between two visible parts. Text 60, gap 5, icon 24 and paddings of 8 make
  // 105.
  const double gap = (textWidth > 0 && iconWidth > 0) ? o.gap : 0;
  const double height = std::max({metrics.height(), o.style.size * o.style.height, iconWidth});
  return {textWidth + gap + iconWidth + o.paddingLeft + o.paddingRight, height};
}

// Rounded up, as a width cut from 60.2 to 60 would already elide the caption.
QSize KitIconText::sizeHint() const {
  const QSizeF size = rowSize(options_);
  return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void KitIconText::paintRow(QPainter& painter, const QRectF& area, const Options& o, qreal dpr) {
  const QRectF inner = area.adjusted(o.paddingLeft, 0, -o.paddingRight, 0);
  const QFont font = KitPainting::font(o.style);
  const QFontMetricsF metrics(font);
  const double textWidth = o.text.isEmpty() ? 0 : metrics.horizontalAdvance(o.text);
  const double iconWidth = o.icon.isNull() ? 0 : o.iconSize;
  const double gap = (textWidth > 0 && iconWidth > 0) ? o.gap : 0;
  const double total = textWidth + gap + iconWidth;
  // An inner width of 200 and a total of 89 start the row at 55.5.
  double x = o.spread ? inner.left() : inner.left() + (inner.width() - total) / 2;
  const double centreY = inner.center().y();

  auto drawText = [&](double left, double width) {
    painter.setFont(font);
    painter.setPen(o.style.color);
    const QString shown = metrics.elidedText(o.text, Qt::ElideRight, width);
    painter.drawText(QRectF(left, inner.top(), width, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
  };
  auto drawIcon = [&](double left) {
    const QPixmap pixmap = KitPainting::tinted(o.icon, o.iconSize, o.style.color, dpr);
    painter.drawPixmap(QPointF(left, centreY - o.iconSize / 2), pixmap);
  };

  if (o.spread) {
    // First element at the start, second at the end.
    const double available = std::max(0.0, inner.width() - gap - iconWidth);
    if (o.iconFirst) {
      if (iconWidth > 0) drawIcon(inner.left());
      // Right-aligned by its starting point. With an inner width of 200, icon 24 and gap 5, 171
      // remain: a caption of 60 starts at 140, one of 180 is cut to 171 and starts at 29, just
      // past the gap.
      if (textWidth > 0)
        drawText(inner.right() - std::min(textWidth, available), std::min(textWidth, available));
    } else {
      if (textWidth > 0) drawText(inner.left(), std::min(textWidth, available));
      if (iconWidth > 0) drawIcon(inner.right() - iconWidth);
    }
    return;
  }
  if (o.iconFirst) {
    if (iconWidth > 0) drawIcon(x);
    x += iconWidth + gap;
    if (textWidth > 0) drawText(x, std::min(textWidth, inner.right() - x));
  } else {
    // Room for gap and icon is held back before the caption gets its width.
    if (textWidth > 0)
      drawText(x, std::min(textWidth, std::max(0.0, inner.right() - x - gap - iconWidth)));
    x += textWidth + gap;
    if (iconWidth > 0) drawIcon(x);
  }
}

void KitIconText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintRow(painter, QRectF(rect()), options_, devicePixelRatioF());
}

}  // namespace zunaro
