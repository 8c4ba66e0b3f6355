/*
 * Paints one row of the partial payments list and tells the list how high a row is. textsFor turns
 * the payment into strings at fixed positions, and paintRow picks them by index and places them
 * from the top down, with the date held at the bottom.
 */
#include "widgets/reports/report_card_list_partial_payments.h"

#include <QFontMetrics>
#include <QPainter>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/date_utils_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

// Logical pixels; rowHeight() and paintRow() share them, so they change together.
constexpr int kPartialPaddingX = 14;
constexpr int kPartialPaddingY = 8;
constexpr int kPartialLine = 20;

}  // namespace

// Observations made only of spaces or line breaks count as none.
bool ReportCardListPartialPayments::showsObservations(const ReportPartialPayments& row) {
  return row.observations && !row.observations->trimmed().isEmpty();
}

// The positions matter to paintRow: 0 name, 1 method, 2 value, 3 date, then 4 heading and 5
// observations. The list has either 4 or 6 entries.
QStringList ReportCardListPartialPayments::textsFor(const ReportPartialPayments& row) {
  QStringList texts{row.orderName,
                    row.paymentMethodName.isEmpty()
                        ? Translations::tr(QStringLiteral("nao_informado"))
                        : row.paymentMethodName,
                    CurrencyInputMask::format(QString::number(row.value, 'f', 2)),
                    DateUtilsApp::parseDate(row.date)};
  if (showsObservations(row)) {
    texts << Translations::tr(QStringLiteral("observacoes")) << *row.observations;
  }
  return texts;
}

int ReportCardListPartialPayments::rowHeight() {
  // 2 * 8 + 5 * 20 = 116, with room for the observations' two lines even in rows that have none,
  // so rows are equally high.
  return 2 * kPartialPaddingY + 5 * kPartialLine;
}

void ReportCardListPartialPayments::paintRow(QPainter& painter, const QRect& box,
                                             const ReportPartialPayments& row) {
  const KitTheme& theme = KitTheme::current();
  const QStringList texts = textsFor(row);
  painter.fillRect(box, theme.surface);
  const QRect inner =
      box.adjusted(kPartialPaddingX, kPartialPaddingY, -kPartialPaddingX, -kPartialPaddingY);
  int y = inner.top();
  const QFont bold = KitPainting::font(14, 700);
  const QFont plain = KitPainting::font(13);
  painter.setPen(theme.onSurface);
  painter.setFont(bold);
  painter.drawText(QRect(inner.left(), y, inner.width(), kPartialLine),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(bold).elidedText(texts.at(0), Qt::ElideRight, inner.width()));
  y += kPartialLine;
  painter.setFont(plain);
  // The method's name stops 10 before the value: with 300 inside and a value width of 64, it gets
  // 226.
  const int valueWidth = QFontMetrics(plain).horizontalAdvance(texts.at(2)) + 4;
  painter.drawText(
      QRect(inner.left(), y, inner.width() - valueWidth - 10, kPartialLine),
      Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(plain).elidedText(texts.at(1), Qt::ElideRight, inner.width() - valueWidth - 10));
  painter.setFont(KitPainting::font(13, 600));
  painter.drawText(QRect(inner.right() - valueWidth, y, valueWidth, kPartialLine),
                   Qt::AlignRight | Qt::AlignVCenter, texts.at(2));
  y += kPartialLine;
  if (texts.size() > 4) {
    painter.setFont(KitPainting::font(12, 600));
    painter.drawText(QRect(inner.left(), y, inner.width(), kPartialLine),
                     Qt::AlignLeft | Qt::AlignVCenter, texts.at(4));
    y += kPartialLine;
    painter.setFont(KitPainting::font(12));
    painter.setPen(theme.hint);
    QString observation = texts.at(5);
    // The observations get a single line, so their line breaks become spaces before the cut.
    observation.replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter.drawText(
        QRect(inner.left(), y, inner.width(), kPartialLine), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(painter.font()).elidedText(observation, Qt::ElideRight, inner.width()));
  }
  painter.setFont(KitPainting::font(12));
  painter.setPen(theme.hint);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. In a 116-high box at 0
  // the date starts at 88, just under the observations' line, which starts at 68.
  painter.drawText(
      QRect(inner.left(), inner.bottom() - kPartialLine + 1, inner.width(), kPartialLine),
      Qt::AlignRight | Qt::AlignVCenter, texts.at(3));
  // Drawn on the box's own last pixel row, so it does not spill into the next row.
  painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), theme.outline.lighter(160));
}

}  // namespace zunaro
