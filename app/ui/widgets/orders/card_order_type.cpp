/*
 * Draws and drives one selectable order-type card whose whole look comes from a single Options
 * value. setOptions() replaces that value, brings the focus policy in line and asks for a repaint;
 * paintEvent() then works out fill, border and ink afresh from the options and the current theme,
 * so no colour is cached. A tap goes to the owner through a callback and leaves the options as
 * they were, so the card looks chosen only once the owner sets new options.
 */
#include "widgets/orders/card_order_type.h"

#include <QPainter>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr QRgb kDisabledGrey = 0xFFC2C2C2;
constexpr QRgb kInk = 0xFF232323;
constexpr double kBorder = 2;
constexpr double kRadius = 12;
constexpr double kIconSize = 21;

}  // namespace

CardOrderType::CardOrderType(Options options, QWidget* parent)
    : Pressable<>(parent), options_(std::move(options)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  followDisabled();
}

// The value is replaced whole, so a caller that changes one field starts from a copy of options(),
// as the order sheet's refresh() does.
void CardOrderType::setOptions(Options options) {
  options_ = std::move(options);
  followDisabled();
  update();
}

void CardOrderType::followDisabled() {
  // A Tab stop while it can be chosen; Space or Enter chooses it. A click
  // leaves the keyboard where it was (in the name, say).
  setFocusPolicy(options_.disabled ? Qt::NoFocus : Qt::TabFocus);
}

QColor CardOrderType::fillColor() const {
  const KitTheme& theme = KitTheme::current();
  if (options_.selected) return theme.outline.isValid() ? theme.outline : theme.onSurface;
  return theme.surface;
}

QColor CardOrderType::borderColor() const {
  // Selected wins over disabled: a card that is both takes its fill at alpha 100 of 255, about 39%
  // opaque, and not the grey.
  if (options_.selected) {
    QColor color = fillColor();
    color.setAlpha(100);
    return color;
  }
  if (options_.disabled) return QColor::fromRgba(kDisabledGrey);
  QColor ink = QColor::fromRgba(kInk);
  ink.setAlphaF(0.6);
  return ink;
}

QColor CardOrderType::contentColor() const {
  if (options_.selected) return KitTheme::current().surface;
  return QColor::fromRgba(options_.disabled ? kDisabledGrey : kInk);
}

QSize CardOrderType::sizeHint() const {
  return {150, 56};
}

QSize CardOrderType::minimumSizeHint() const {
  return {110, 56};
}

void CardOrderType::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so the box is pulled in by half the border: 1 px a side keeps
  // the 2 px stroke inside the widget.
  const QRectF box = QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
  QColor fill = fillColor();
  if (isHovered() && !options_.selected && !options_.disabled) fill = QColor::fromRgba(0xFFF4F4F4);
  p.setPen(QPen(borderColor(), kBorder));
  p.setBrush(fill);
  p.drawRoundedRect(box, kRadius, kRadius);
  if (hasFocus()) {
    // The keyboard's place: the kit's ring inside the border; on the chosen
    // card's dark fill in the label's colour, which reads there.
    const double inset = 3 + kBorder;
    // With inset at 3 + 2 = 5, the ring's corner radius is 12 - 5 = 7.
    const double edge = inset - 0.5 - KitPainting::kFocusRingWidth / 2;
    KitPainting::paintFocusRing(p, box.adjusted(edge, edge, -edge, -edge), kRadius - inset,
                                options_.selected ? contentColor() : QColor());
  }

  const QColor ink = contentColor();
  const QFont font = KitPainting::font(15, 600);
  const QFontMetricsF metrics(font);
  const double gap = 8;
  const double textWidth = metrics.horizontalAdvance(options_.text);
  const double total = kIconSize + gap + textWidth;
  // Icon, gap and label are centred as one run: a 60 px label makes 21 + 8 + 60 = 89, so the icon
  // starts 44.5 px left of the centre.
  double x = box.center().x() - total / 2;
  const double y = box.center().y();
  const QPixmap icon = KitPainting::tinted(options_.icon, kIconSize, ink, devicePixelRatioF());
  p.drawPixmap(QRectF(x, y - kIconSize / 2, kIconSize, kIconSize), icon, icon.rect());
  x += kIconSize + gap;
  p.setFont(font);
  p.setPen(ink);
  p.drawText(QRectF(x, box.top(), textWidth + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
             options_.text);
}

void CardOrderType::tap() {
  // Disabled is only an option here, not QWidget's enabled state, so the tap still arrives and has
  // its own callback.
  if (options_.disabled) {
    if (options_.onDisabledTap) options_.onDisabledTap();
    return;
  }
  if (options_.onSelect) options_.onSelect(options_.type);
}

}  // namespace zunaro
