/*
 * Paints one row of the client ranking: the name on the left, money over order count on the right.
 * The widget keeps the row and passes it to the static paintRow, which takes everything it needs
 * as arguments and so can draw without a widget. Whether a row opens a profile is asked of the
 * provider both in opens() and while painting, so the link look and the answer follow one rule.
 */
#include "widgets/reports/report_card_list_client_ranking.h"

#include <QPainter>

#include "provider/reports/report_client_ranking_screen_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/reports/report_texts_row.h"

namespace zunaro {

namespace {

constexpr int kRankingHeight = 58;
constexpr int kRankingChevron = 18;

}  // namespace

ReportCardListClientRanking::ReportCardListClientRanking(const ReportClientRanking& row,
                                                         bool isTotals, QWidget* parent)
    : QWidget(parent), isTotals_(isTotals) {
  setObjectName(isTotals ? QStringLiteral("rankingTotalsRow") : QStringLiteral("rankingRow"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setRow(row);
}

// The order is fixed, as paintRow reads the texts by index: name, money, order count.
QStringList ReportCardListClientRanking::textsFor(const ReportClientRanking& row) {
  return {ReportClientRankingScreenProvider::displayName(row),
          CurrencyInputMask::formatDouble(row.totalValue),
          QString::number(row.totalOrders) + u' ' +
              Translations::tr(QStringLiteral("pedidos")).toLower()};
}

int ReportCardListClientRanking::rowHeight() {
  return kRankingHeight;
}

// Three fifths of the width inside the side margins of 12: for 400 that is 376 * 3 / 5 = 225,
// starting at x 12. The height leaves out the row's last pixel line. The result is relative to the
// row, so paintRow moves it to the box's corner.
QRect ReportCardListClientRanking::nameArea(int width) {
  return QRect(12, 0, (width - 24) * 3 / 5, kRankingHeight - 1);
}

void ReportCardListClientRanking::setRow(const ReportClientRanking& row) {
  // The whole row is kept besides its texts, because opens() and paintRow need its data and not
  // just the formatted strings.
  row_ = row;
  texts_ = textsFor(row);
  update();
}

bool ReportCardListClientRanking::opens() const {
  return ReportClientRankingScreenProvider::opensProfile(row_, isTotals_);
}

QSize ReportCardListClientRanking::sizeHint() const {
  return QSize(400, kRankingHeight);
}

void ReportCardListClientRanking::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintRow(painter, rect(), row_, isTotals_, devicePixelRatioF());
}

void ReportCardListClientRanking::paintRow(QPainter& painter, const QRect& box,
                                           const ReportClientRanking& row, bool isTotals,
                                           qreal devicePixelRatio) {
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  const QStringList texts = textsFor(row);
  painter.fillRect(box, theme.surface);
  const QRect name = nameArea(box.width()).translated(box.topLeft());
  const int weight = isTotals ? 700 : 600;
  painter.setFont(KitPainting::font(14, weight));
  const bool link = ReportClientRankingScreenProvider::opensProfile(row, isTotals);
  painter.setPen(link ? theme.primary : theme.onSurface);
  // A link gives up 18 + 6 = 24 for its chevron, which takes 4 of gap and 18 of width, so even the
  // longest elided name leaves it inside the name's area.
  const int textWidth = name.width() - (link ? kRankingChevron + 6 : 0);
  const QString shown =
      painter.fontMetrics().elidedText(texts.at(0), Qt::ElideRight, std::max(0, textWidth));
  painter.drawText(QRect(name.left(), name.top(), textWidth, name.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, shown);
  if (link) {
    // Measured from the elided text, so the chevron follows directly after what is shown. It
    // relies on the name's font still being set on the painter.
    const int after = name.left() + painter.fontMetrics().horizontalAdvance(shown) + 4;
    const QRect chevron(after, name.center().y() - kRankingChevron / 2, kRankingChevron,
                        kRankingChevron);
    // The device pixel ratio is passed along so that the icon can be made for the screen's real
    // resolution.
    painter.drawPixmap(chevron,
                       KitPainting::tintedIcon(QStringLiteral("chevron_right"), kRankingChevron,
                                               theme.primary, devicePixelRatio));
  }
  // Starts one pixel after the name's area and ends 12 before the right edge: in a box 400 wide at
  // x 0 it covers 237 to 387. Both figures share this rectangle, the money aligned to its top and
  // the order count to its bottom.
  const QRect figures(name.right() + 1, box.top() + 8, box.right() - 12 - name.right(),
                      box.height() - 17);
  painter.setPen(theme.onSurface);
  painter.setFont(KitPainting::font(14, weight));
  painter.drawText(figures, Qt::AlignRight | Qt::AlignTop, texts.at(1));
  painter.setFont(KitPainting::font(12, isTotals ? 700 : 400));
  painter.drawText(figures, Qt::AlignRight | Qt::AlignBottom, texts.at(2));
  ReportTextsRow::paintDivider(painter, box);
}

}  // namespace zunaro
