/*
 * Paints an order's title and merged lines on a paper receipt, with child widgets just for the
 * payment badges. Setting an order groups its lines, recreates the badges and discards the cached
 * layout. The layout is computed for one width at a time and shared by the height query, the badge
 * placement and the painting, each of which asks for its own width first. Colours are taken from
 * the current theme while painting.
 */
#include "widgets/order_view/order_summary_receipt_card.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_editing/order_item_badges.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

constexpr double kCardPadding = 24;
constexpr double kCardTitleHeight = 28;
constexpr double kCardRuleGap = 12;
constexpr double kCardColumnGap = 10;
constexpr double kCardBadgeGap = 4;
constexpr double kCardMinRow = 20;

// Measuring and painting take their fonts from the same functions; with different fonts the
// measured widths would not fit the painted text.
QFont cardQuantityFont() {
  return kit::font(14, 700);
}
QFont cardNameFont() {
  return kit::font(14, 400);
}
QFont cardTotalFont() {
  return kit::font(14, 600);
}
QFont cardTitleFont() {
  QFont font = kit::font(17, 700);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  return font;
}

QColor cardRuleColor() {
  return kit::withAlpha(KitTheme::current().onSurface, 0.3);
}

}  // namespace

OrderSummaryReceiptCard::OrderSummaryReceiptCard(Order order, QWidget* parent)
    : QWidget(parent),
      paper_(KitTheme::current().surface, ReceiptPainter::Narrow::paintNothing),
      rule_(cardRuleColor()) {
  setObjectName(QStringLiteral("orderSummaryReceiptCard"));
  // The paper is the whole look: around it and between its teeth shows
  // what is behind the card, also when the card is drawn on its own.
  setAttribute(Qt::WA_NoSystemBackground);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Layouts ask for heightForWidth only when the policy says the height depends on the width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setOrder(order);
}

QString OrderSummaryReceiptCard::quantityText(double quantity) {
  if (std::isfinite(quantity) && quantity == std::round(quantity) && std::fabs(quantity) < 9e15) {
    return QString::number(qint64(quantity));
  }
  return NumberText::fixed(quantity, 2);
}

void OrderSummaryReceiptCard::setOrder(const Order& order) {
  order_ = order;
  entries_ = groupOrderSummary(order_.items);
  qDeleteAll(badges_);
  badges_.clear();
  badgeEntry_.clear();
  for (int i = 0; i < entries_.size(); ++i) {
    const OrderSummaryEntry& entry = entries_[i];
    if (!(entry.quantityPaid > 0)) continue;
    auto* badge = new OrderItemPaymentBadge(entry.quantity, entry.quantityPaid, this);
    // A child added to a parent that is already visible stays hidden until it is shown.
    badge->show();
    badges_.append(badge);
    // Parallel to badges_ and ascending, which lets layoutFor match badges to entries in one pass.
    badgeEntry_.append(i);
  }
  // The width is the cache's only key, so new entries at an unchanged width would otherwise keep
  // the old boxes. This has to come before placeBadges, which reads the layout.
  laidOutWidth_ = -1;
  updateGeometry();
  placeBadges();
  update();
}

// Overwrites the boxes of the previous width. A height query for another width thus replaces what
// painting needs, and users of boxes_ must call this with the real width first.
void OrderSummaryReceiptCard::layoutFor(int width) const {
  if (width == laidOutWidth_) return;
  laidOutWidth_ = width;
  boxes_.clear();
  boxes_.reserve(entries_.size());
  const QFontMetricsF quantityMetrics(cardQuantityFont());
  const QFontMetricsF nameMetrics(cardNameFont());
  const QFontMetricsF totalMetrics(cardTotalFont());
  const double inner = std::max(0.0, width - 2 * kCardPadding);
  // The first entry starts 24 + 28 + 24 = 76 below the teeth: padding, title, and a gap above and
  // below the first rule. paintEvent adds up the same parts, so the two must change together.
  double y = ReceiptPainter::kToothDepth + kCardPadding + kCardTitleHeight + 2 * kCardRuleGap;
  int badge = 0;
  for (int i = 0; i < entries_.size(); ++i) {
    const OrderSummaryEntry& entry = entries_[i];
    if (i > 0) y += 2 * kCardRuleGap;
    const QString quantity = quantityText(entry.quantity) + QStringLiteral("x");
    const QString total = CurrencyInputMask::formatDouble(entry.total);
    const double quantityWidth = quantityMetrics.horizontalAdvance(quantity);
    const double totalWidth = totalMetrics.horizontalAdvance(total);
    // At 560 wide the inner width is 512; a quantity of 20 and a total of 60 leave 512 - 80 - 20 =
    // 412 for the name. The floor of 20 keeps the wrapping width positive on very narrow cards.
    const double nameWidth =
        std::max(20.0, inner - quantityWidth - totalWidth - 2 * kCardColumnGap);
    // Most names fit on one line; only the others are wrapped to measure.
    const double nameHeight =
        nameMetrics.horizontalAdvance(entry.name) <= nameWidth && !entry.name.contains(u'\n')
            ? nameMetrics.lineSpacing()
            : nameMetrics
                  .boundingRect(QRectF(0, 0, nameWidth, 1e6), Qt::TextWordWrap | Qt::AlignLeft,
                                entry.name)
                  .height();
    EntryBox box;
    box.top = y;
    box.rowHeight = std::max(kCardMinRow, nameHeight);
    // The texts are laid out when first painted.
    box.quantity.setText(quantity);
    box.quantity.setTextFormat(Qt::PlainText);
    box.total.setText(total);
    box.total.setTextFormat(Qt::PlainText);
    box.name.setText(entry.name);
    box.name.setTextFormat(Qt::PlainText);
    // The same width as measured above, so the painted text wraps into the height reserved for it.
    box.name.setTextWidth(nameWidth);
    box.quantityWidth = quantityWidth;
    box.totalWidth = totalWidth;
    box.height = box.rowHeight;
    if (badge < badgeEntry_.size() && badgeEntry_[badge] == i) {
      box.height += kCardBadgeGap + badges_[badge]->sizeHint().height();
      ++badge;
    }
    boxes_.append(box);
    y += box.height;
  }
  contentHeight_ = y + kCardPadding + ReceiptPainter::kToothDepth;
}

int OrderSummaryReceiptCard::heightForWidth(int width) const {
  layoutFor(width);
  // Rounded up so that a fractional height is not cut off at the bottom.
  return int(std::ceil(contentHeight_));
}

QSize OrderSummaryReceiptCard::sizeHint() const {
  return {560, heightForWidth(560)};
}

void OrderSummaryReceiptCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBadges();
}

void OrderSummaryReceiptCard::placeBadges() {
  if (badges_.isEmpty()) return;
  layoutFor(width());
  // Measured from a one-digit quantity for every badge, so the badges share one left edge even
  // where the quantity is wider.
  const double left = kCardPadding +
                      QFontMetricsF(cardQuantityFont()).horizontalAdvance(QStringLiteral("0x")) +
                      kCardColumnGap;
  for (int i = 0; i < badges_.size(); ++i) {
    const EntryBox& box = boxes_.value(badgeEntry_[i]);
    OrderItemPaymentBadge* badge = badges_[i];
    badge->setGeometry(int(left), int(box.top + box.rowHeight + kCardBadgeGap),
                       badge->sizeHint().width(), badge->sizeHint().height());
  }
}

void OrderSummaryReceiptCard::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QSizeF size = QSizeF(this->size());
  const KitTheme& theme = KitTheme::current();
  // The paper follows the theme's surface colour.
  ReceiptPainter wanted(theme.surface, ReceiptPainter::Narrow::paintNothing);
  if (wanted.shouldRepaint(paper_)) paper_ = wanted;
  const DashedLinePainter wantedRule(cardRuleColor());
  if (wantedRule.shouldRepaint(rule_)) {
    rule_ = wantedRule;
    // Dropping the strip forces it to be drawn again below in the new colour.
    ruleStrip_ = QPixmap();
  }
  paper_.paint(painter, size);

  layoutFor(width());
  const double left = kCardPadding;
  const double inner = size.width() - 2 * kCardPadding;
  if (inner <= 0) return;
  double y = ReceiptPainter::kToothDepth + kCardPadding;
  painter.setPen(theme.onSurface);
  painter.setFont(cardTitleFont());
  painter.drawText(QRectF(left, y, inner, kCardTitleHeight), Qt::AlignCenter,
                   painter.fontMetrics().elidedText(order_.name, Qt::ElideRight, int(inner)));
  y += kCardTitleHeight + kCardRuleGap;
  const int ruleWidth = int(inner);
  if (ruleStrip_.width() != ruleWidth || ruleStrip_.isNull()) {
    // The dashes are drawn once into a one-pixel-high strip and reused for each rule until the
    // width or colour changes.
    ruleStrip_ = QPixmap(std::max(1, ruleWidth), 1);
    ruleStrip_.fill(Qt::transparent);
    QPainter strip(&ruleStrip_);
    strip.translate(0, 0.5);  // the 1-wide dashes on the strip's one row
    rule_.paint(strip, QSizeF(ruleWidth, 1));
  }
  auto drawRule = [&](double at) { painter.drawPixmap(QPointF(left, at), ruleStrip_); };
  drawRule(y);

  const QRectF visible = event->rect();
  const QFont quantityFont = cardQuantityFont();
  const QFont nameFont = cardNameFont();
  const QFont totalFont = cardTotalFont();
  const double quantityLine = QFontMetricsF(quantityFont).height();
  // Centres the first line in the minimum row: a font height of 17 gives (20 - 17) / 2 = 1.5.
  // Wrapped lines continue below it.
  const double nameTop = (kCardMinRow - QFontMetricsF(nameFont).height()) / 2;
  for (int i = 0; i < entries_.size(); ++i) {
    const EntryBox& box = boxes_[i];
    // Only the entries in the repainted band: a long order scrolls smoothly.
    if (box.top + box.height + kCardRuleGap < visible.top()) continue;
    // Boxes run from top to bottom, so the rest lies below the band too. The gap is counted in
    // because an entry's rule sits 12 above its box.
    if (box.top - kCardRuleGap > visible.bottom()) break;
    if (i > 0) drawRule(box.top - kCardRuleGap);
    const double lineTop = box.top + (kCardMinRow - quantityLine) / 2;
    painter.setFont(quantityFont);
    painter.setPen(theme.primary);
    painter.drawStaticText(QPointF(left, lineTop), box.quantity);
    painter.setFont(nameFont);
    painter.setPen(theme.onSurface);
    painter.drawStaticText(QPointF(left + box.quantityWidth + kCardColumnGap, box.top + nameTop),
                           box.name);
    painter.setFont(totalFont);
    painter.drawStaticText(QPointF(left + inner - box.totalWidth, lineTop), box.total);
  }
}

}  // namespace zunaro
