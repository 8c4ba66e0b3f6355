/*
 * Keeps a row's strings and passes them with the widget's whole area to a paint function given at
 * construction. The static helpers draw the parts that rows share.
 */
#include "widgets/reports/report_texts_row.h"

#include <QPainter>

#include "widgets/kit/kit_theme.h"

namespace zunaro {

ReportTextsRow::ReportTextsRow(int height, Paint paint, QWidget* parent)
    : QWidget(parent), height_(height), paint_(std::move(paint)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ReportTextsRow::setTexts(QStringList texts) {
  texts_ = std::move(texts);
  update();
}

// The text is measured with the painter's current font, so set the font before calling.
void ReportTextsRow::drawElided(QPainter& painter, const QRect& box, Qt::Alignment align,
                                const QString& text) {
  painter.drawText(box, align | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
}

QRect ReportTextsRow::paintGround(QPainter& painter, const QRect& box, const QColor& fill) {
  const QRect area = box.adjusted(0, 0, 0, -1);
  if (fill.isValid()) painter.fillRect(area, fill);
  return area;
}

void ReportTextsRow::paintDivider(QPainter& painter, const QRect& box) {
  QColor divider = KitTheme::current().primary;
  divider.setAlphaF(0.12);
  painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), divider);
}

void ReportTextsRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_(painter, rect(), texts_);
}

}  // namespace zunaro
