#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

#include "models/order.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace zunaro {

// The order's totals card: an optional details block (kind of order, client,
// attendant), then the figures from the lines' total down to what is left
// to pay. A delivery order offers its delivery status; the attendant row
// offers a change when a callback is given.
class TotalOrderWidget : public QWidget {
  Q_OBJECT

 public:
  TotalOrderWidget(Order order, bool showDetails, std::function<void()> onChangeStatus,
                   std::function<void()> onChangeAttendant = {}, QWidget* parent = nullptr);

  void setOrder(const Order& order);
  // Shows `details` (taken over) above the figures in place of the built-in
  // details block; null goes back to the built-in one.
  void setDetails(QWidget* details);
  QWidget* details() const { return details_; }
  const Order& order() const { return order_; }
  // The figure shown in the row with this label key ("total", "restante" …);
  // empty when the row is not shown.
  QString figure(const QString& key) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void addRow(const QString& key, const QString& value, bool strong = false);

  Order order_;
  bool showDetails_;
  std::function<void()> onChangeStatus_;
  std::function<void()> onChangeAttendant_;
  QVBoxLayout* column_{};
  QWidget* content_{};
  QGridLayout* rows_{};
  QHash<QString, QLabel*> figures_;
  QWidget* details_{};
};

}  // namespace zunaro
