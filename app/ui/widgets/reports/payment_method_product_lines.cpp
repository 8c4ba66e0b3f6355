/*
 * Paints a list of report rows as one widget of fixed height, with no child widget per row.
 * setRows stores the rows and derives the height from their count; paintEvent then turns the
 * exposed area into a range of indexes and has rowLine draw each of them, which in turn calls
 * methodChip. Row positions come from rowRect and chip positions from the constants below, so
 * painting and chipDotCentre agree only while both use the same values.
 */
#include "widgets/reports/payment_method_product_lines.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

constexpr int kLinePadding = 12;
// The chip and the quantity text share this top and the height below it, which keeps them on one
// line: 32 to 54 within a row of 66.
constexpr int kChipTop = 32;
constexpr int kChipHeight = 22;
constexpr int kChipDot = 8;
constexpr int kChipPadding = 8;

}  // namespace

PaymentMethodProductLines::PaymentMethodProductLines(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaymentMethodProductLines::setRows(std::vector<ReportChartData::FlatRow> rows) {
  // Stored first, because the height and both size hints are computed from the row count. An empty
  // list gives a height of 0.
  rows_ = std::move(rows);
  setFixedHeight(static_cast<int>(rows_.size()) * kRowHeight);
  updateGeometry();
  update();
}

QRect PaymentMethodProductLines::rowRect(int index) const {
  return {0, index * kRowHeight, width(), kRowHeight};
}

// Repeats the offsets methodChip uses for its dot, so a change there has to be made here too. For
// index 1 the centre is x = 12 + 8 + 4 = 24 and y = 66 + 32 + 11 = 109.
QPoint PaymentMethodProductLines::chipDotCentre(int index) const {
  const QRect box = rowRect(index);
  return {box.left() + kLinePadding + kChipPadding + kChipDot / 2,
          box.top() + kChipTop + kChipHeight / 2};
}

QString PaymentMethodProductLines::quantityText(double quantity) {
  return Translations::tr(QStringLiteral("qtd")) + QStringLiteral(": ") +
         ReportChartData::formatQty(quantity);
}

QSize PaymentMethodProductLines::sizeHint() const {
  return {400, static_cast<int>(rows_.size()) * kRowHeight};
}

QSize PaymentMethodProductLines::minimumSizeHint() const {
  return {200, static_cast<int>(rows_.size()) * kRowHeight};
}

void PaymentMethodProductLines::paintEvent(QPaintEvent* event) {
  if (rows_.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect exposed = event->rect();
  // With pixels 100 to 199 exposed, first is 100 / 66 = 1 and last is 199 / 66 = 3. Both are held
  // within the list, as the exposed area may reach past its rows.
  const int first = std::max(0, exposed.top() / kRowHeight);
  const int last = std::min(static_cast<int>(rows_.size()) - 1, exposed.bottom() / kRowHeight);
  QColor divider = KitTheme::current().outline;
  divider.setAlphaF(0.15f);
  for (int i = first; i <= last; ++i) {
    const QRect box = rowRect(i);
    rowLine(painter, box, rows_[static_cast<size_t>(i)]);
    if (i + 1 < static_cast<int>(rows_.size())) {
      // QRect::bottom() is the last pixel inside the row, so 1 is added to get its real lower
      // edge. For row 0 the line runs from 65.4 to 66, inside the row's own area, and the next row
      // does not paint over it.
      painter.fillRect(QRectF(box.left(), box.bottom() + 1 - 0.6, box.width(), 0.6), divider);
    }
  }
}

void PaymentMethodProductLines::rowLine(QPainter& painter, const QRect& box,
                                        const ReportChartData::FlatRow& row) const {
  const KitTheme& theme = KitTheme::current();
  const QRect inner = box.adjusted(kLinePadding, 0, -kLinePadding, 0);
  // Right column first: the name gets what is left.
  const QString money = CurrencyInputMask::formatDouble(row.value);
  const QFont moneyFont = KitPainting::font(18, 800);
  const QFont qtyFont = KitPainting::font(13);
  const QString qty = quantityText(row.qty);
  // The wider of the two texts sets the column, so both fit and end at the same right edge.
  const int rightWidth = std::max(QFontMetrics(moneyFont).horizontalAdvance(money),
                                  QFontMetrics(qtyFont).horizontalAdvance(qty));
  painter.setPen(theme.onSurface);
  painter.setFont(moneyFont);
  painter.drawText(QRect(inner.right() - rightWidth, inner.top() + 6, rightWidth, 26),
                   Qt::AlignRight | Qt::AlignVCenter, money);
  QColor dim = theme.onSurface;
  dim.setAlphaF(0.6f);
  painter.setPen(dim);
  painter.setFont(qtyFont);
  painter.drawText(
      QRect(inner.right() - rightWidth, inner.top() + kChipTop, rightWidth, kChipHeight),
      Qt::AlignRight | Qt::AlignVCenter, qty);

  // 16 separates the name from the figures. On a widget 400 wide with figures of 100, the name
  // gets 376 - 100 - 16 = 260; in a very narrow one it drops to 0 rather than below.
  const int nameWidth = std::max(0, inner.width() - rightWidth - 16);
  const QFont nameFont = KitPainting::font(16, 700);
  painter.setPen(theme.onSurface);
  painter.setFont(nameFont);
  painter.drawText(QRect(inner.left(), inner.top() + 6, nameWidth, 24),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(nameFont).elidedText(row.productName, Qt::ElideRight, nameWidth));
  // The chip adds 29 around its text (padding 8, dot 8, gap 5, padding 8). Taking off 40 therefore
  // keeps the whole chip within the name's width, as long as that width is at least 40.
  methodChip(painter, QPoint(inner.left(), inner.top() + kChipTop),
             QFontMetrics(KitPainting::font(13, 600))
                 .elidedText(row.methodName, Qt::ElideRight, std::max(0, nameWidth - 40)),
             row.methodColor);
}

// The name is drawn as given, so the caller has to elide it first. A text 50 wide makes a chip of
// 8 + 8 + 5 + 50 + 8 = 79. The painter's state is saved and restored, so the caller's pen, brush
// and font survive.
int PaymentMethodProductLines::methodChip(QPainter& painter, QPoint topLeft, const QString& name,
                                          const QColor& color) {
  const QFont font = KitPainting::font(13, 600);
  const int textWidth = QFontMetrics(font).horizontalAdvance(name);
  const int width = kChipPadding + kChipDot + 5 + textWidth + kChipPadding;
  // The half-pixel inset puts the middle of the 1 wide border on pixel centres, which keeps it
  // sharp under antialiasing and inside the chip's bounds.
  const QRectF pill(topLeft.x() + 0.5, topLeft.y() + 0.5, width - 1, kChipHeight - 1);
  QColor fill = color;
  fill.setAlphaF(0.15f);
  QColor border = color;
  border.setAlphaF(0.5f);
  painter.save();
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  // Half the height gives fully round ends: the pill is 21 high, so the radius is 10.5.
  const double radius = std::min(99.0, pill.height() / 2);
  painter.drawRoundedRect(pill, radius, radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(topLeft.x() + kChipPadding,
                             topLeft.y() + (kChipHeight - kChipDot) / 2.0, kChipDot, kChipDot));
  painter.setPen(KitTheme::current().onSurface);
  painter.setFont(font);
  painter.drawText(
      QRect(topLeft.x() + kChipPadding + kChipDot + 5, topLeft.y(), textWidth + 1, kChipHeight),
      Qt::AlignLeft | Qt::AlignVCenter, name);
  painter.restore();
  return width;
}

}  // namespace zunaro
