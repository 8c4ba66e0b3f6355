#pragma once

#include <QStringList>
#include <QWidget>

#include "models/report_best_seller.h"
#include "widgets/reports/report_texts_row.h"

class QPainter;

namespace zunaro {

// One row of the profit-by-item report: name, quantity and unit value;
// total value; total cost; net profit; a divider. The total row has the
// primary colour at 30 % behind it and every text bold. The report's list
// paints its rows with paintRow (ReportPaintedList); the widget is the
// total row under them.
class ReportCardProfitByItem : public ReportTextsRow {
  Q_OBJECT

 public:
  ReportCardProfitByItem(const ReportProfitByItem& row, bool isTotal, QWidget* parent = nullptr);

  // The texts of a row: name, quantity, unit value, then label and value of
  // the three money lines.
  static QStringList textsFor(const ReportProfitByItem& row);
  static int rowHeight();
  static void paintRow(QPainter& painter, const QRect& box, const QStringList& texts, bool isTotal);

  void setRow(const ReportProfitByItem& row);
  bool isTotal() const { return isTotal_; }

 private:
  bool isTotal_{false};
};

}  // namespace zunaro
