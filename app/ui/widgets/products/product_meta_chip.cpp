#include "widgets/products/product_meta_chip.h"

#include <QFontMetrics>
#include <QPainter>

#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

constexpr int kPadX = 8;
constexpr int kHeight = 22;
constexpr int kIcon = 13;
constexpr int kIconGap = 4;

}  // namespace

ProductMetaChip::ProductMetaChip(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setFont(kit::font(11.5, 600));
  if (!options_.tooltip.isEmpty()) setToolTip(options_.tooltip);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString ProductMetaChip::text() const {
  return options_.symbol.isEmpty() ? options_.label : options_.symbol + u' ' + options_.label;
}

QSize ProductMetaChip::sizeHint() const {
  int width = QFontMetrics(font()).horizontalAdvance(text()) + 2 * kPadX + 2;
  if (!options_.icon.isEmpty()) width += kIcon + kIconGap;
  if (options_.maxWidth > 0) width = std::min(width, options_.maxWidth);
  return {width, kHeight};
}

void ProductMetaChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = options_.color;
  if (!options_.filled) fill.setAlphaF(0.12);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(box, kHeight / 2.0, kHeight / 2.0);
  const QColor ink = options_.filled ? QColor(Qt::white) : options_.color;
  QRect textBox = rect().adjusted(kPadX, 0, -kPadX, 0);
  if (!options_.icon.isEmpty()) {
    const QPixmap icon =
        KitPainting::tinted(KitPainting::icon(options_.icon), kIcon, ink, devicePixelRatioF());
    painter.drawPixmap(QRect(textBox.left(), (height() - kIcon) / 2, kIcon, kIcon), icon);
    textBox.setLeft(textBox.left() + kIcon + kIconGap);
  }
  painter.setPen(ink);
  painter.setFont(font());
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font()).elidedText(text(), Qt::ElideRight, textBox.width()));
}

}  // namespace zunaro
