/*
 * Measures and paints a chip from an Options value. The static `widthOf` and `paint` do the work
 * and the widget just calls them, so a row painting its own chips gets the same result. Both count
 * the same padding, icon, gap and symbol; changing one without the other leaves the text cut short
 * or with spare room. The width is stored at construction, which holds because the options do not
 * change afterwards.
 */
#include "widgets/products/product_meta_chip.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

constexpr int kPadX = 8;
constexpr int kHeight = ProductMetaChip::kHeight;
constexpr int kIcon = 13;
constexpr int kIconGap = 4;
constexpr int kFontPixels = 12;

QFont chipFont() {
  return kit::font(kFontPixels, 600);
}

// Rounded up to whole pixels, as `paint` does when it steps past the symbol.
int symbolWidth(const QString& symbol, qreal ratio) {
  return int(
      std::ceil(KitPainting::symbol(symbol, kFontPixels, ratio).deviceIndependentSize().width()));
}

}  // namespace

ProductMetaChip::ProductMetaChip(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setFont(chipFont());
  if (!options_.tooltip.isEmpty()) setToolTip(options_.tooltip);
  // The chip may be squeezed below its hint, where its text is elided, but does not grow beyond
  // it; the height is fixed.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // Measured once: lists ask for it on every layout pass.
  width_ = widthOf(options_);
}

QString ProductMetaChip::textOf(const Options& options) {
  return options.symbol.isEmpty() ? options.label : options.symbol + u' ' + options.label;
}

QString ProductMetaChip::text() const {
  return textOf(options_);
}

int ProductMetaChip::widthOf(const Options& options) {
  const QFontMetrics metrics(chipFont());
  // Padding on both sides plus 2 spare pixels. A 40 px label with an icon asks for 18 + 40 + 13 +
  // 4 = 75.
  int width = 2 * kPadX + 2;
  if (options.symbol.isEmpty()) {
    width += metrics.horizontalAdvance(options.label);
  } else {
    // The symbol is an emoji: measured from its picture, since laying it out
    // as text decodes the font's PNG again each time.
    width += symbolWidth(options.symbol, 1.0) + metrics.horizontalAdvance(u' ' + options.label);
  }
  if (!options.icon.isEmpty()) width += kIcon + kIconGap;
  // The limit covers the whole chip, padding included: with a maxWidth of 60 those 75 become 60,
  // and `paint` elides the label.
  if (options.maxWidth > 0) width = std::min(width, options.maxWidth);
  return width;
}

QSize ProductMetaChip::sizeHint() const {
  return {width_, kHeight};
}

void ProductMetaChip::paint(QPainter& painter, const QRect& rect, const Options& options,
                            qreal ratio) {
  // The painter may be a row's own, so its clip, pen, brush and font are given back at the end.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = options.themeColor ? options.themeColor->current() : options.color;
  QColor fill = colour;
  // Replaces the colour's alpha: one at 0.55 still gets a fill of 0.12, while the ink keeps its
  // 0.55.
  if (!options.filled) fill.setAlphaF(0.12);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(box, kHeight / 2.0, kHeight / 2.0);
  const QColor ink = options.filled ? QColor(Qt::white) : colour;
  QRect textBox = rect.adjusted(kPadX, 0, -kPadX, 0);
  // Keeps the icon and symbol, which are not elided, from running over the padding in a very
  // narrow chip.
  painter.setClipRect(textBox);
  if (!options.icon.isEmpty()) {
    const QPixmap icon = KitPainting::tintedIcon(options.icon, kIcon, ink, ratio);
    painter.drawPixmap(
        QRect(textBox.left(), rect.top() + (rect.height() - kIcon) / 2, kIcon, kIcon), icon);
    // The left edge moves on past each piece drawn, so what remains of `textBox` is the width the
    // label is elided to.
    textBox.setLeft(textBox.left() + kIcon + kIconGap);
  }
  QString rest = options.label;
  if (!options.symbol.isEmpty()) {
    const QPixmap symbol = KitPainting::symbol(options.symbol, kFontPixels, ratio);
    const QSizeF size = symbol.deviceIndependentSize();
    painter.drawPixmap(QPointF(textBox.left(), rect.top() + (rect.height() - size.height()) / 2),
                       symbol);
    textBox.setLeft(textBox.left() + int(std::ceil(size.width())));
    rest = u' ' + options.label;
  }
  const QFont font = chipFont();
  painter.setPen(ink);
  painter.setFont(font);
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font).elidedText(rest, Qt::ElideRight, textBox.width()));
  painter.restore();
}

void ProductMetaChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, rect(), options_, devicePixelRatioF());
}

}  // namespace zunaro
