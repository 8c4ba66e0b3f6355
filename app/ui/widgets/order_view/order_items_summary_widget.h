#pragma once

#include <QList>
#include <QWidget>

#include <vector>

#include "models/order_item.h"
#include "pages/order/receipt_painters.h"
#include "widgets/order_view/order_summary_groups.h"

class QVBoxLayout;

namespace zunaro {

// A plain list of order lines on a paper receipt (the client credit
// profile's summary of unpaid orders): a dashed rule, then one entry per
// group of equal lines with dashed rules between them. An entry with paid
// units carries the payment status pill.
class OrderItemsSummaryWidget : public QWidget {
  Q_OBJECT

 public:
  explicit OrderItemsSummaryWidget(std::vector<OrderItem> lines, QWidget* parent = nullptr);

  void setLines(std::vector<OrderItem> lines);
  const QList<OrderSummaryEntry>& entries() const { return entries_; }
  // The quantity as a whole number or with up to three decimals, in the
  // interface language (1,5; 1.5 in English).
  static QString quantityText(double quantity);
  // The pill's text for an entry; empty when it shows none (8.109's rule:
  // paid from the quantity − 0.01, partial quantities as 1.50/2).
  static QString pillText(double quantity, double quantityPaid);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  QList<OrderSummaryEntry> entries_;
  ReceiptPainter paper_;
  QVBoxLayout* column_{};
  QWidget* content_{};
};

}  // namespace zunaro
