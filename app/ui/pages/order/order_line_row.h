#pragma once

#include <QWidget>

#include <functional>

#include "models/order_item.h"

namespace zunaro {

// A plain row for one order line: its check mark, name, quantity with unit
// price and total. A click sets or clears the mark through the callback.
class OrderLineRow : public QWidget {
  Q_OBJECT

 public:
  OrderLineRow(OrderItem item, int index, std::function<void(int, bool)> onCheck,
               QWidget* parent = nullptr);

  const OrderItem& item() const { return item_; }
  int index() const { return index_; }
  bool isChecked() const { return item_.isSelected; }
  void setItem(const OrderItem& item);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  OrderItem item_;
  int index_;
  std::function<void(int, bool)> onCheck_;
};

}  // namespace zunaro
