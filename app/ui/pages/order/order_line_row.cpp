/*
 * Paints one order line as a card of fixed height and turns a left click into a request to change
 * its check mark. The row does not flip the mark itself: the click passes the index and the wanted
 * value to the callback, and the new state has to come back through setItem, which then repaints.
 */
#include "pages/order/order_line_row.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr int kLineRowHeight = 64;
constexpr int kLineRowMark = 20;

}  // namespace

OrderLineRow::OrderLineRow(OrderItem item, int index, std::function<void(int, bool)> onCheck,
                           QWidget* parent)
    : QWidget(parent), item_(std::move(item)), index_(index), onCheck_(std::move(onCheck)) {
  setObjectName(QStringLiteral("orderLine_%1").arg(index));
  setFixedHeight(kLineRowHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

// The whole line is stored, but a repaint is requested only when the mark differs. Other fields
// that changed appear at the next paint.
void OrderLineRow::setItem(const OrderItem& item) {
  const bool changed = item.isSelected != item_.isSelected;
  item_ = item;
  if (changed) update();
}

QSize OrderLineRow::sizeHint() const {
  return {400, kLineRowHeight};
}

void OrderLineRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  // Moved in by half a pixel, so the one-pixel border is centred on whole pixels and is not cut
  // off at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath card;
  card.addRoundedRect(box, 10, 10);
  painter.fillPath(card,
                   item_.isSelected ? kit::withAlpha(theme.primary, 0.08) : QColor(Qt::white));
  painter.setPen(QPen(item_.isSelected ? theme.primary : QColor::fromRgba(0xFFE6E6E6), 1));
  painter.drawPath(card);

  // Centred vertically: (64 - 20) / 2 puts the circle from 22 to 42.
  const QRectF mark(14, (height() - kLineRowMark) / 2.0, kLineRowMark, kLineRowMark);
  if (item_.isSelected) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.primary);
    painter.drawEllipse(mark);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(
        QPolygonF({mark.topLeft() + QPointF(5, 10.5), mark.topLeft() + QPointF(8.5, 14),
                   mark.topLeft() + QPointF(15, 6.5)}));
  } else {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kit::kHint, 1.5));
    painter.drawEllipse(mark);
  }

  const QString total = CurrencyInputMask::formatDouble(item_.totalItem());
  const QFont strong = kit::font(15, 600);
  const QFont small = kit::font(12, 400);
  painter.setFont(strong);
  const int totalWidth = painter.fontMetrics().horizontalAdvance(total);
  const double left = mark.right() + 14;
  const double right = width() - 16;
  painter.setPen(kit::kText);
  painter.drawText(QRectF(right - totalWidth, 0, totalWidth, height()),
                   Qt::AlignRight | Qt::AlignVCenter, total);
  // The name gets what the mark and the total leave. At width 400 with a total 60 wide, that is
  // 384 - 60 - 16 - 48 = 260. A very narrow row gives 0 instead of a negative width.
  const int nameWidth = qMax(0, int(right - totalWidth - 16 - left));
  painter.drawText(QRectF(left, 12, nameWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(item_.name, Qt::ElideRight, nameWidth));
  painter.setFont(small);
  painter.setPen(QColor::fromRgba(0xFF757575));
  // An amount of zero or less is shown as 1; the total above comes from totalItem and is not
  // affected.
  const double quantity = item_.amount > 0 ? item_.amount : 1;
  painter.drawText(QRectF(left, 34, nameWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QuantityFormatter::format(quantity) + QStringLiteral(" x ") +
                       CurrencyInputMask::formatDouble(item_.value));
}

void OrderLineRow::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the row cancels the click.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (onCheck_) onCheck_(index_, !item_.isSelected);
}

}  // namespace zunaro
