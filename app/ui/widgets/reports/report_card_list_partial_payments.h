#pragma once

#include <QRect>
#include <QStringList>

#include "models/report_best_seller.h"

class QPainter;

namespace zunaro {

// One payment of the partial payments report, painted by the report's list
// (ReportPaintedList) on the surface colour over a divider: the order's
// name in bold; the method (tr("nao_informado") when none) and the value;
// tr("observacoes") and the text only when there are observations; the date
// at the right as local "dd/MM/yyyy HH:mm" (the text as sent when it cannot
// be read).
class ReportCardListPartialPayments {
 public:
  // Name, method, value, date, then the observations' label and text when
  // shown.
  static QStringList textsFor(const ReportPartialPayments& row);
  static bool showsObservations(const ReportPartialPayments& row);
  static int rowHeight();
  static void paintRow(QPainter& painter, const QRect& box, const ReportPartialPayments& row);
};

}  // namespace zunaro
