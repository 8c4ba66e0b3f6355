#include "widgets/reports/report_texts_row.h"

#include <QPainter>

namespace zunaro {

ReportTextsRow::ReportTextsRow(int height, Paint paint, QWidget* parent)
    : QWidget(parent), height_(height), paint_(std::move(paint)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ReportTextsRow::setTexts(QStringList texts) {
  texts_ = std::move(texts);
  update();
}

void ReportTextsRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_(painter, rect(), texts_);
}

}  // namespace zunaro
