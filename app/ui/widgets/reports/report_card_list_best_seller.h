#pragma once

#include <QStringList>
#include <QWidget>

#include "models/report_best_seller.h"
#include "widgets/reports/report_texts_row.h"

class QPainter;

namespace zunaro {

// One row of the best-seller reports: the id, the name after one space, the
// amount (roundOrFix) and, on the right, the value: amount × value for a
// list row, the value as it comes for the totals row; a date "dd/MM/yyyy"
// under it when the row has one; a divider. The list paints its rows with
// paintRow (ReportPaintedList); the widget is the totals row.
class ReportCardListBestSeller : public ReportTextsRow {
  Q_OBJECT

 public:
  ReportCardListBestSeller(const ReportBestSeller& row, bool isListRow, QWidget* parent = nullptr);

  // id, name, amount, value, date (empty without one).
  static QStringList textsFor(const ReportBestSeller& row, bool isListRow);
  static int rowHeight();
  static void paintRow(QPainter& painter, const QRect& box, const QStringList& texts,
                       bool isListRow);

  void setRow(const ReportBestSeller& row);

 private:
  bool isListRow_{true};
};

// One row of the best-selling options report: the group and the name, each
// after one space, the amount (roundOrFix) and the total value on the
// right, never multiplied; list rows and the totals row look alike.
class ReportCardListBestSellerOption : public ReportTextsRow {
  Q_OBJECT

 public:
  explicit ReportCardListBestSellerOption(const ReportBestSellerOption& row,
                                          QWidget* parent = nullptr);

  // group, name, amount, total value.
  static QStringList textsFor(const ReportBestSellerOption& row);
  static int rowHeight();
  static void paintRow(QPainter& painter, const QRect& box, const QStringList& texts);

  void setRow(const ReportBestSellerOption& row);
};

// The header of a best-seller table: four column titles laid out as the
// rows paint them (the last on the right); `groupColumn`: the options
// report's wide first column.
QWidget* bestSellerTableHeader(const QStringList& titles, bool groupColumn, QWidget* parent);

}  // namespace zunaro
