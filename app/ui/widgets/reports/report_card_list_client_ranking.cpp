#include "widgets/reports/report_card_list_client_ranking.h"

#include <QMouseEvent>
#include <QPainter>

#include "provider/reports/report_client_ranking_screen_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

constexpr int kRankingHeight = 58;
constexpr int kRankingChevron = 18;

}  // namespace

ReportCardListClientRanking::ReportCardListClientRanking(
    const ReportClientRanking& row, bool isTotals,
    std::function<void(const ReportClientRanking&)> onOpen, QWidget* parent)
    : QWidget(parent), isTotals_(isTotals), onOpen_(std::move(onOpen)) {
  setObjectName(isTotals ? QStringLiteral("rankingTotalsRow") : QStringLiteral("rankingRow"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setMouseTracking(true);
  setRow(row);
}

void ReportCardListClientRanking::setRow(const ReportClientRanking& row) {
  row_ = row;
  texts_ = {ReportClientRankingScreenProvider::displayName(row),
            CurrencyInputMask::formatDouble(row.totalValue),
            QString::number(row.totalOrders) + u' ' +
                Translations::tr(QStringLiteral("pedidos")).toLower()};
  update();
}

bool ReportCardListClientRanking::opens() const {
  return ReportClientRankingScreenProvider::opensProfile(row_, isTotals_);
}

QRect ReportCardListClientRanking::nameArea() const {
  return QRect(12, 0, (width() - 24) * 3 / 5, height() - 1);
}

QSize ReportCardListClientRanking::sizeHint() const {
  return QSize(400, kRankingHeight);
}

void ReportCardListClientRanking::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  painter.fillRect(rect(), theme.surface);
  const QRect name = nameArea();
  const int weight = isTotals_ ? 700 : 600;
  painter.setFont(KitPainting::font(14, weight));
  const bool link = opens();
  painter.setPen(link ? theme.primary : theme.onSurface);
  const int textWidth = name.width() - (link ? kRankingChevron + 6 : 0);
  const QString shown =
      painter.fontMetrics().elidedText(texts_.at(0), Qt::ElideRight, std::max(0, textWidth));
  painter.drawText(QRect(name.left(), name.top(), textWidth, name.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, shown);
  if (link) {
    const int after = name.left() + painter.fontMetrics().horizontalAdvance(shown) + 4;
    const QRectF chevron(after, name.center().y() - kRankingChevron / 2.0, kRankingChevron,
                         kRankingChevron);
    painter.drawPixmap(chevron.toRect(),
                       KitPainting::tinted(KitPainting::icon(QStringLiteral("chevron_right")),
                                           kRankingChevron, theme.primary, devicePixelRatioF()));
  }
  const QRect figures(name.right() + 1, 8, width() - 12 - name.right() - 1, height() - 17);
  painter.setPen(theme.onSurface);
  painter.setFont(KitPainting::font(14, weight));
  painter.drawText(figures, Qt::AlignRight | Qt::AlignTop, texts_.at(1));
  painter.setFont(KitPainting::font(12, isTotals_ ? 700 : 400));
  painter.drawText(figures, Qt::AlignRight | Qt::AlignBottom, texts_.at(2));
  QColor divider = theme.primary;
  divider.setAlphaF(0.12);
  painter.fillRect(QRect(0, height() - 1, width(), 1), divider);
}

void ReportCardListClientRanking::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  const bool over = opens() && nameArea().contains(event->position().toPoint());
  setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ReportCardListClientRanking::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !opens()) return;
  if (nameArea().contains(event->position().toPoint()) && onOpen_) onOpen_(row_);
}

}  // namespace zunaro
