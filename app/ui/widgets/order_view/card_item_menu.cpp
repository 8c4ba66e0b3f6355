/*
 * Draws a tappable menu row whose texts are child widgets in a layout, while the tiles, symbols,
 * hover tint and divider are painted by hand. The layout margins leave room for the painted tiles,
 * so the margins, `sizeHint` and `paintEvent` share the same constants and must change together.
 * The `disabled` option picks the colours, the cursor and the trailing symbol, and also makes
 * `isTappable` false.
 */
#include "widgets/order_view/card_item_menu.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"

#include <algorithm>

namespace zunaro {
namespace {

constexpr int kTile = 40;
constexpr int kTrailTile = 28;
constexpr int kPadding = 16;

QColor faded(QColor color, double alpha) {
  color.setAlphaF(color.alphaF() * alpha);
  return color;
}

}  // namespace

CardItemMenu::CardItemMenu(Options options, QWidget* parent)
    : Pressable<>(parent), options_(std::move(options)) {
  setCursor(options_.disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  // Left is 16 + 40 + 14 = 70 and right is 16 + 28 + 14 = 58, which keeps the texts 14 pixels
  // clear of both tiles. The bottom margin has one pixel more than the top for the divider.
  row->setContentsMargins(kPadding + kTile + 14, 12, kPadding + kTrailTile + 14, 13);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  // The translucent tone needs `fromRgba`, as QColor's constructor from a QRgb drops the alpha.
  // 0x61 is 97 of 255, about the 0.38 that `paintEvent` uses for a disabled icon.
  const QColor ink = options_.disabled ? QColor::fromRgba(0x61232323) : QColor(0xFF232323);
  KitText::Options title;
  title.style.size = 15;
  title.style.weight = 600;
  title.style.color = ink;
  title.maxLines = 1;
  title.ellipsis = true;
  title_ = new KitText(options_.title, title, this);
  title_->setObjectName(QStringLiteral("title"));
  texts->addWidget(title_);
  if (!options_.subtitle.isEmpty()) {
    KitText::Options subtitle;
    subtitle.style.size = 13;
    subtitle.style.color = options_.disabled ? QColor::fromRgba(0x61606060) : QColor(0xFF606060);
    subtitle.maxLines = 2;
    subtitle.ellipsis = true;
    subtitle_ = new KitText(options_.subtitle, subtitle, this);
    subtitle_->setObjectName(QStringLiteral("subtitle"));
    texts->addWidget(subtitle_);
  }
  row->addLayout(texts, 1);
}

QString CardItemMenu::trailingSymbol() const {
  return options_.disabled ? QStringLiteral("lock") : QStringLiteral("arrow");
}

QSize CardItemMenu::sizeHint() const {
  const QSize inner = layout() ? layout()->sizeHint() : QSize(200, 40);
  // The least height is 40 + 25 = 65: without the divider's pixel 64 remain, so the leading tile
  // has 12 pixels above and below it.
  return {std::max(inner.width(), 280), std::max(inner.height(), kTile + 25)};
}

void CardItemMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = KitTheme::current().primary;
  const double alpha = options_.disabled ? 0.38 : 1.0;
  if (isHovered() && !options_.disabled) painter.fillRect(rect(), faded(primary, 0.05));

  const int body = height() - 1;
  // Leading tile and its icon.
  const QRectF lead(kPadding, (body - kTile) / 2.0, kTile, kTile);
  painter.setPen(Qt::NoPen);
  painter.setBrush(options_.disabled ? QColor::fromRgba(0x1F9E9E9E) : faded(primary, 0.12));
  painter.drawRoundedRect(lead, 10, 10);
  const QIcon& icon = options_.leadingImage.isNull() ? options_.leadingIcon : options_.leadingImage;
  if (!icon.isNull()) {
    const QColor tint = options_.leadingImage.isNull()
                            ? (options_.disabled ? QColor(0xFF9E9E9E) : primary)
                            : QColor(0xFF232323);
    const QPixmap pixmap = KitPainting::tinted(icon, 22, faded(tint, alpha), devicePixelRatioF());
    painter.drawPixmap(QPointF(lead.center().x() - 11, lead.center().y() - 11), pixmap);
  }

  // Trailing tile: an arrow, or a padlock when disabled.
  const QRectF trail(width() - kPadding - kTrailTile, (body - kTrailTile) / 2.0, kTrailTile,
                     kTrailTile);
  painter.setBrush(options_.disabled ? QColor::fromRgba(0x1F9E9E9E) : faded(primary, 0.08));
  painter.drawRoundedRect(trail, 8, 8);
  const QColor mark = options_.disabled ? QColor(0xFF9E9E9E) : primary;
  if (options_.disabled) {
    const QPixmap lock = KitPainting::tinted(KitPainting::icon(QStringLiteral("lock")), 16, mark,
                                             devicePixelRatioF());
    painter.drawPixmap(QPointF(trail.center().x() - 8, trail.center().y() - 8), lock);
  } else {
    QPen pen(mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF c = trail.center();
    QPainterPath arrow;
    arrow.moveTo(c.x() - 2.5, c.y() - 5);
    arrow.lineTo(c.x() + 2.5, c.y());
    arrow.lineTo(c.x() - 2.5, c.y() + 5);
    painter.drawPath(arrow);
  }

  // The divider under every row.
  painter.setPen(QPen(QColor(0xFFE6E6E6), 1));
  // Half a pixel up from the bottom is the centre of the last pixel row, so the antialiased line
  // fills that row instead of blurring over two.
  painter.drawLine(QPointF(kPadding, height() - 0.5), QPointF(width() - kPadding, height() - 0.5));
}

void CardItemMenu::tap() {
  // The tap may close the sheet holding this row.
  std::function<void()> tap = options_.onTap;
  tap();
}

}  // namespace zunaro
