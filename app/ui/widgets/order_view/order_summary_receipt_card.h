#pragma once

#include <QWidget>

#include "models/order.h"
#include "pages/order/receipt_painters.h"

namespace zunaro {

// The order on a paper receipt (the order view's "resumo" tab): its name and
// date, one row per line with quantity and amount, a dashed rule and the
// totals. The paper and its rules are drawn with the receipt painters; a
// card narrower than one tooth paints nothing.
class OrderSummaryReceiptCard : public QWidget {
  Q_OBJECT

 public:
  explicit OrderSummaryReceiptCard(Order order, QWidget* parent = nullptr);

  void setOrder(const Order& order);
  const Order& order() const { return order_; }
  const ReceiptPainter& paper() const { return paper_; }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Order order_;
  ReceiptPainter paper_;
  DashedLinePainter rule_;
};

}  // namespace zunaro
