#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

#include "models/report_best_seller.h"

namespace zunaro {

// One line of the client ranking, drawn: on the left three fifths the
// client's name (or "cliente_sem_nome"), in the primary colour with a
// chevron when it opens the client's profile; on the right two fifths the
// total value over "<n> pedidos"; a divider. The totals row never opens.
class ReportCardListClientRanking : public QWidget {
  Q_OBJECT

 public:
  ReportCardListClientRanking(const ReportClientRanking& row, bool isTotals,
                              std::function<void(const ReportClientRanking&)> onOpen,
                              QWidget* parent = nullptr);

  void setRow(const ReportClientRanking& row);
  bool opens() const;
  // Name, value, orders, as drawn.
  const QStringList& texts() const { return texts_; }
  // The name's area, where a click opens the profile.
  QRect nameArea() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  ReportClientRanking row_;
  bool isTotals_{false};
  std::function<void(const ReportClientRanking&)> onOpen_;
  QStringList texts_;
};

}  // namespace zunaro
