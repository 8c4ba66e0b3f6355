#pragma once

#include <QList>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>

#include "models/order.h"
#include "pages/order/receipt_painters.h"
#include "widgets/order_view/order_summary_groups.h"

namespace zunaro {

class OrderItemPaymentBadge;

// The order on a paper receipt (the order view's "resumo" tab): the order's
// name, then one entry per group of equal lines (quantity, name, total),
// sorted by name, with dashed rules between them and no total line. An
// entry with paid units carries the payment badge. A card narrower than one
// tooth paints no paper.
class OrderSummaryReceiptCard : public QWidget {
  Q_OBJECT

 public:
  explicit OrderSummaryReceiptCard(Order order, QWidget* parent = nullptr);

  void setOrder(const Order& order);
  const Order& order() const { return order_; }
  const QList<OrderSummaryEntry>& entries() const { return entries_; }
  const ReceiptPainter& paper() const { return paper_; }
  // A whole quantity as an integer, any other with two decimals (1.50).
  static QString quantityText(double quantity);
  // The payment badges, one per entry with paid units, in entry order.
  QList<OrderItemPaymentBadge*> badges() const { return badges_; }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Where an entry goes and its texts laid out once.
  struct EntryBox {
    double top{};
    double rowHeight{};
    double height{};  // with the badge
    QStaticText quantity;
    QStaticText name;
    QStaticText total;
    double quantityWidth{};
    double totalWidth{};
  };
  // Works out where everything goes for this width (kept until the width or
  // the order changes).
  void layoutFor(int width) const;
  void placeBadges();

  Order order_;
  QList<OrderSummaryEntry> entries_;
  QList<OrderItemPaymentBadge*> badges_;
  QList<int> badgeEntry_;  // the entry of each badge
  ReceiptPainter paper_;
  DashedLinePainter rule_;
  mutable int laidOutWidth_{-1};
  mutable QList<EntryBox> boxes_;
  mutable double contentHeight_{};
  // One dashed rule at the inner width, drawn once and blitted per entry.
  QPixmap ruleStrip_;
};

}  // namespace zunaro
