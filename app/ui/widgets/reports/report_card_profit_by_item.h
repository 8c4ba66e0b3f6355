#pragma once

#include <QStringList>
#include <QWidget>

#include "models/report_best_seller.h"

namespace zunaro {

// One row of the profit-by-item report, drawn (no child widgets, so a page
// of 45 is cheap): name, quantity and unit value; total value; total cost;
// net profit; a divider. The total row has the primary colour at 30 % behind
// it and every text bold.
class ReportCardProfitByItem : public QWidget {
  Q_OBJECT

 public:
  ReportCardProfitByItem(const ReportProfitByItem& row, bool isTotal, QWidget* parent = nullptr);

  void setRow(const ReportProfitByItem& row);
  bool isTotal() const { return isTotal_; }
  // The texts as drawn: name, quantity, unit value, then label and value of
  // the three money lines.
  const QStringList& texts() const { return texts_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList texts_;
  bool isTotal_{false};
};

}  // namespace zunaro
