#pragma once

#include <QWidget>

#include <vector>

#include "utils/charts/report_chart_data.h"

namespace zunaro {

// The product lines of the products-per-payment-method report, painted as
// one widget: only the lines in view are drawn, so a report of thousands of
// lines shows at once. Each line (`rowLine`) has the product's name over
// its method chip (`methodChip`) on the left, the value as money over
// "qtd: <quantity>" on the right, and a thin divider under every line but
// the last.
class PaymentMethodProductLines : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 66;

  explicit PaymentMethodProductLines(QWidget* parent = nullptr);

  void setRows(std::vector<ReportChartData::FlatRow> rows);
  const std::vector<ReportChartData::FlatRow>& rows() const { return rows_; }

  QRect rowRect(int index) const;
  // The middle of a line's chip dot, which shows the method's full colour.
  QPoint chipDotCentre(int index) const;
  // The quantity text of a line ("qtd: 2.5").
  static QString quantityText(double quantity);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rowLine(QPainter& painter, const QRect& box, const ReportChartData::FlatRow& row) const;
  // Draws the chip at `topLeft`; answers its width.
  static int methodChip(QPainter& painter, QPoint topLeft, const QString& name,
                        const QColor& color);

  std::vector<ReportChartData::FlatRow> rows_;
};

}  // namespace zunaro
