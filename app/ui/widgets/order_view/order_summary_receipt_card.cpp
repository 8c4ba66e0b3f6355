#include "widgets/order_view/order_summary_receipt_card.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/kit_look.h"

namespace zunaro {
namespace {

constexpr int kSummaryPadding = 24;
constexpr int kSummaryRowHeight = 24;
constexpr int kSummaryTitleHeight = 30;
constexpr int kSummaryRuleGap = 16;
constexpr int kSummaryTotalsRows = 3;

QColor summaryPaperColor() {
  return QColor::fromRgba(0xFFFFFDF6);
}

}  // namespace

OrderSummaryReceiptCard::OrderSummaryReceiptCard(Order order, QWidget* parent)
    : QWidget(parent),
      order_(std::move(order)),
      paper_(summaryPaperColor(), ReceiptPainter::Narrow::paintNothing),
      rule_(QColor::fromRgba(0xFF9E9E9E)) {
  setObjectName(QStringLiteral("orderSummaryReceiptCard"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void OrderSummaryReceiptCard::setOrder(const Order& order) {
  order_ = order;
  updateGeometry();
  update();
}

int OrderSummaryReceiptCard::heightForWidth(int) const {
  const int lines = int(order_.items.size());
  return 2 * int(ReceiptPainter::kToothDepth) + 2 * kSummaryPadding + kSummaryTitleHeight +
         kSummaryRowHeight + kSummaryRuleGap * 2 + lines * kSummaryRowHeight + kSummaryRuleGap * 2 +
         kSummaryTotalsRows * kSummaryRowHeight;
}

QSize OrderSummaryReceiptCard::sizeHint() const {
  return {560, heightForWidth(560)};
}

void OrderSummaryReceiptCard::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QSizeF size = QSizeF(this->size());
  if (size.width() < ReceiptPainter::kToothWidth) return;
  paper_.paint(painter, size);

  const double left = kSummaryPadding;
  const double right = size.width() - kSummaryPadding;
  const double width = right - left;
  if (width <= 0) return;
  double y = ReceiptPainter::kToothDepth + kSummaryPadding;

  painter.setPen(kit::kText);
  painter.setFont(kit::font(18, 700));
  const QString title =
      order_.name.isEmpty() ? Translations::tr(QStringLiteral("pedido")) : order_.name;
  painter.drawText(QRectF(left, y, width, kSummaryTitleHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(title, Qt::ElideRight, int(width)));
  y += kSummaryTitleHeight;
  painter.setFont(kit::font(12, 400));
  painter.setPen(QColor::fromRgba(0xFF616161));
  const QDateTime when = order_.createdAt.toLocalTime();
  painter.drawText(QRectF(left, y, width, kSummaryRowHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                   when.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
  y += kSummaryRowHeight + kSummaryRuleGap;

  auto drawRule = [&] {
    painter.save();
    painter.translate(left, y);
    rule_.paint(painter, QSizeF(width, 1));
    painter.restore();
    y += kSummaryRuleGap;
  };
  drawRule();

  painter.setPen(kit::kText);
  const QFont rowFont = kit::font(13, 400);
  painter.setFont(rowFont);
  const QFontMetrics metrics(rowFont);
  const QRect visible = event->rect();
  for (const OrderItem& item : order_.items) {
    // Only the rows in the repainted band: a long order scrolls smoothly.
    if (y + kSummaryRowHeight < visible.top() || y > visible.bottom()) {
      y += kSummaryRowHeight;
      continue;
    }
    const QString amount =
        QuantityFormatter::format(item.amount > 0 ? item.amount : 1) + QStringLiteral(" x ");
    const QString total = CurrencyInputMask::formatDouble(item.totalItem());
    const int totalWidth = metrics.horizontalAdvance(total);
    const int nameWidth = qMax(0, int(width) - totalWidth - 12);
    painter.drawText(QRectF(left, y, nameWidth, kSummaryRowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(amount + item.name, Qt::ElideRight, nameWidth));
    painter.drawText(QRectF(left, y, width, kSummaryRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                     total);
    y += kSummaryRowHeight;
  }
  y += kSummaryRuleGap;
  drawRule();

  const struct {
    const char* key;
    double value;
    bool strong;
  } totals[kSummaryTotalsRows] = {{"subtotal", order_.totalItems(), false},
                                  {"total", order_.total(), true},
                                  {"restante", order_.pendingTotal(), true}};
  for (const auto& row : totals) {
    painter.setFont(kit::font(row.strong ? 15 : 13, row.strong ? 700 : 400));
    painter.drawText(QRectF(left, y, width, kSummaryRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     Translations::tr(QString::fromUtf8(row.key)));
    painter.drawText(QRectF(left, y, width, kSummaryRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                     CurrencyInputMask::formatDouble(row.value));
    y += kSummaryRowHeight;
  }
}

}  // namespace zunaro
