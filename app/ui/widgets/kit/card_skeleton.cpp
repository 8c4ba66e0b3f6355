/*
 * Draws placeholder cards made of grey bars. barRects() works out where the bars go and
 * paintCard() draws surface, shadow and bars from it. Both the widget's paintEvent() and the
 * cached picture of cardTile() go through paintCard(), so a change there shows in both.
 */
#include "widgets/kit/card_skeleton.h"

#include "widgets/kit/kit_look.h"

#include <QPainter>
#include <QPixmapCache>

namespace zunaro {

namespace {
const QColor kBarGrey = QColor::fromRgba(0xFFBDBDBD);

// Height of `lines` rows of bars with the gaps between them.
double columnHeight(int lines) {
  // Gaps lie only between rows: 3 lines take 3 × 10 + 2 × 8 = 46.
  return lines > 0 ? lines * CardSkeleton::kBarHeight + (lines - 1) * CardSkeleton::kGap : 0;
}
}  // namespace

CardSkeleton::CardSkeleton(CardSkeletonOptions options, QWidget* parent)
    : QWidget(parent), options_(options) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QList<QRectF> CardSkeleton::barRects(const QRectF& card, const CardSkeletonOptions& options) {
  QList<QRectF> bars;
  const int lines = qMax(0, options.lines);
  const int perLine = qMax(0, options.barsPerLine);
  if (lines == 0 || perLine == 0) return bars;
  const QRectF inner = card.adjusted(options.innerPadding, options.innerPadding,
                                     -options.innerPadding, -options.innerPadding);
  // The bars of a row share the inner width evenly: 184 wide with 2 bars gives (184 - 8) / 2 = 88
  // each. A card too narrow for its gaps gets bars of width 0, not a negative one.
  const double barWidth = qMax(0.0, (inner.width() - (perLine - 1) * kGap) / perLine);
  double y = inner.top() + (inner.height() - columnHeight(lines)) / 2;
  for (int line = 0; line < lines; ++line) {
    double x = inner.left();
    for (int bar = 0; bar < perLine; ++bar) {
      bars.append(QRectF(x, y, barWidth, kBarHeight));
      x += barWidth + kGap;
    }
    y += kBarHeight + kGap;
  }
  return bars;
}

void CardSkeleton::paintCard(QPainter& p, const QRectF& card, const CardSkeletonOptions& options) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // A card raised by one step: a faint shadow under the surface.
  p.setBrush(QColor(0, 0, 0, 14));
  p.drawRoundedRect(card.translated(0, 1.5), options.radius, options.radius);
  p.setBrush(kit::kSurface);
  // The half pixel inset below centres this one pixel line on whole pixels and keeps it inside the
  // card.
  p.setPen(QPen(QColor(0, 0, 0, 12), 1));
  p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), options.radius, options.radius);
  p.setPen(Qt::NoPen);
  p.setBrush(kBarGrey);
  for (const QRectF& bar : barRects(card, options)) p.drawRoundedRect(bar, kBarRadius, kBarRadius);
  p.restore();
}

QPixmap CardSkeleton::cardTile(const QSizeF& size, const CardSkeletonOptions& options,
                               qreal devicePixelRatio) {
  // The key holds everything the picture depends on. A new option that changes the look must join
  // it, or cards with different options would share one picture.
  const QString key = QStringLiteral("cardSkeleton|%1x%2|%3|%4|%5|%6|%7")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(options.lines)
                          .arg(options.barsPerLine)
                          .arg(options.innerPadding)
                          .arg(options.radius)
                          .arg(devicePixelRatio);
  QPixmap tile;
  if (QPixmapCache::find(key, &tile)) return tile;
  // Rounded up so that a fractional size still fits: 100.4 wide gives 101 + 4 = 105. The shadow
  // reaches 1.5 below the card, within the margin of 2.
  const QSize logical(qCeil(size.width()) + 2 * kTileMargin,
                      qCeil(size.height()) + 2 * kTileMargin);
  tile = QPixmap(logical * devicePixelRatio);
  tile.setDevicePixelRatio(devicePixelRatio);
  tile.fill(Qt::transparent);
  {
    // The painter's block ends before the insert, so painting is finished when the cache takes the
    // picture.
    QPainter painter(&tile);
    paintCard(painter, QRectF(QPointF(kTileMargin, kTileMargin), size), options);
  }
  QPixmapCache::insert(key, tile);
  return tile;
}

QSize CardSkeleton::sizeHint() const {
  // The column plus padding at both ends: the default 3 lines and padding 8 ask for 46 + 16 = 62,
  // where the bars exactly fill the inner height.
  return {200, qCeil(columnHeight(options_.lines) + 2 * options_.innerPadding)};
}

void CardSkeleton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintCard(p, QRectF(rect()), options_);
}

}  // namespace zunaro
