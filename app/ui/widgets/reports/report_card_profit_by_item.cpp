/*
 * Turns one report record into nine strings and paints them as a row of four text lines. textsFor
 * fixes the order of the strings and paintRow reads them back by position, so the two must change
 * together. paintRow is static and needs no widget, which lets a list paint rows with the same
 * code. The widget form hands paintRow to its base as the paint function and supplies the strings
 * through setRow.
 */
#include "widgets/reports/report_card_profit_by_item.h"

#include <QPainter>

#include "provider/reports/report_profit_by_item_screen_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "utils/number_text.h"

namespace zunaro {

namespace {

constexpr int kProfitLineHeight = 22;
constexpr int kProfitPadding = 8;

// Writes the number with two decimals first, so 12.5 reaches the mask as "12.50".
QString profitMoney(double value) {
  return CurrencyInputMask::format(QString::number(value, 'f', 2));
}

}  // namespace

// isTotal is captured by value because the base is built before isTotal_ is set.
ReportCardProfitByItem::ReportCardProfitByItem(const ReportProfitByItem& row, bool isTotal,
                                               QWidget* parent)
    : ReportTextsRow(
          rowHeight(),
          [isTotal](QPainter& painter, const QRect& box, const QStringList& texts) {
            paintRow(painter, box, texts, isTotal);
          },
          parent),
      isTotal_(isTotal) {
  setObjectName(isTotal ? QStringLiteral("profitTotalRow") : QStringLiteral("profitRow"));
  setRow(row);
}

// Positions 0 to 2 are the first line. After them come label and money pairs at 3 and 4, 5 and 6,
// 7 and 8.
QStringList ReportCardProfitByItem::textsFor(const ReportProfitByItem& row) {
  return {row.name,
          NumberText::wholeOrFixed(row.totalAmount, 2),
          profitMoney(ReportProfitByItemScreenProvider::unitValue(row)),
          Translations::tr(QStringLiteral("valor_total")),
          profitMoney(row.totalValue),
          Translations::tr(QStringLiteral("custo_total")),
          profitMoney(row.totalCost),
          Translations::tr(QStringLiteral("lucro_liquido")),
          profitMoney(row.totalProfit)};
}

// Four lines of 22, padding of 8 above and below and 1 for the divider: 88 + 16 + 1 = 105.
int ReportCardProfitByItem::rowHeight() {
  return 4 * kProfitLineHeight + 2 * kProfitPadding + 1;
}

void ReportCardProfitByItem::setRow(const ReportProfitByItem& row) {
  setTexts(textsFor(row));
}

void ReportCardProfitByItem::paintRow(QPainter& painter, const QRect& box, const QStringList& texts,
                                      bool isTotal) {
  const KitTheme& theme = KitTheme::current();
  QColor totalFill = theme.primary;
  totalFill.setAlphaF(0.30);
  paintGround(painter, box, isTotal ? totalFill : theme.surface);
  const int left = box.left() + 12;
  const int right = box.right() - 12;
  const int width = right - left;
  const int strong = isTotal ? 700 : 600;
  const int plain = isTotal ? 700 : 400;
  painter.setPen(theme.onSurface);
  auto line = [&](int index) {
    return QRect(left, box.top() + kProfitPadding + index * kProfitLineHeight, width,
                 kProfitLineHeight);
  };
  // Line 1: name (wide), quantity and unit value on the right.
  const QRect first = line(0);
  // The two figures take at most half the width together. With a width of 400 each gets 100 and
  // the name 400 - 200 - 8 = 192; from 560 on they stay at 140.
  const int figure = std::min(140, width / 4);
  painter.setFont(KitPainting::font(14, strong));
  const QRect nameBox(first.left(), first.top(), width - 2 * figure - 8, first.height());
  drawElided(painter, nameBox, Qt::AlignLeft, texts.at(0));
  painter.drawText(QRect(right - 2 * figure, first.top(), figure, first.height()),
                   Qt::AlignRight | Qt::AlignVCenter, texts.at(1));
  painter.drawText(QRect(right - figure, first.top(), figure, first.height()),
                   Qt::AlignRight | Qt::AlignVCenter, texts.at(2));
  // Lines 2 to 4: a label and its money.
  for (int i = 0; i < 3; ++i) {
    const QRect lineBox = line(i + 1);
    // Among the money lines only the last, the net profit, stands out in an ordinary row.
    painter.setFont(KitPainting::font(13, i == 2 ? strong : plain));
    painter.drawText(lineBox, Qt::AlignLeft | Qt::AlignVCenter, texts.at(3 + 2 * i));
    painter.drawText(lineBox, Qt::AlignRight | Qt::AlignVCenter, texts.at(4 + 2 * i));
  }
  paintDivider(painter, box);
}

}  // namespace zunaro
