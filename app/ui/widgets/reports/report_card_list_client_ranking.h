#pragma once

#include <QStringList>
#include <QWidget>

#include "models/report_best_seller.h"

class QPainter;

namespace zunaro {

// One line of the client ranking: on the left three fifths the client's
// name (or "cliente_sem_nome"), in the primary colour with a chevron when
// it opens the client's profile; on the right two fifths the total value
// over "<n> pedidos"; a divider. The totals row never opens. The ranking's
// list paints its rows with paintRow (ReportPaintedList); the widget is the
// totals row under them.
class ReportCardListClientRanking : public QWidget {
  Q_OBJECT

 public:
  ReportCardListClientRanking(const ReportClientRanking& row, bool isTotals,
                              QWidget* parent = nullptr);

  // Name, value, orders, as drawn.
  static QStringList textsFor(const ReportClientRanking& row);
  static int rowHeight();
  // Where a click on the name opens the profile, in a row of `width`.
  static QRect nameArea(int width);
  static void paintRow(QPainter& painter, const QRect& box, const ReportClientRanking& row,
                       bool isTotals, qreal devicePixelRatio);

  void setRow(const ReportClientRanking& row);
  const QStringList& texts() const { return texts_; }
  bool opens() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ReportClientRanking row_;
  bool isTotals_{false};
  QStringList texts_;
};

}  // namespace zunaro
