#pragma once

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <vector>

#include "models/order_item.h"

class QTimer;
class QVBoxLayout;

namespace zunaro {

// The order view's column of line cards. The cards that fill the first
// screen are made at once, the rest a batch per turn of the event loop, so a
// long order paints its first frame without waiting for all its cards.
class OrderItemsList : public QScrollArea {
  Q_OBJECT

 public:
  // Makes the card of one line.
  using CardFactory = std::function<QWidget*(const OrderItem& item, int index, QWidget* parent)>;
  // Brings a card up to date with its line (a check mark), without making it
  // again.
  using CardUpdate = std::function<void(QWidget* card, const OrderItem& item, int index)>;

  static constexpr int kFirstBatch = 12;
  static constexpr int kBatch = 24;

  OrderItemsList(CardFactory factory, CardUpdate update, QWidget* parent = nullptr);

  // New lines: every card is made again.
  void setItems(const std::vector<OrderItem>& items);
  // The same lines with other marks: the cards made so far are updated.
  void updateItems(const std::vector<OrderItem>& items);

  int count() const { return int(items_.size()); }
  int builtCount() const { return int(cards_.size()); }
  QWidget* card(int index) const;
  // Makes the remaining cards now (tests, and before a search or a print).
  void finishBuilding();

 Q_SIGNALS:
  void allBuilt();

 private:
  void buildMore(int howMany);

  CardFactory factory_;
  CardUpdate update_;
  std::vector<OrderItem> items_;
  std::vector<QPointer<QWidget>> cards_;
  QWidget* column_{};
  QVBoxLayout* layout_{};
  QTimer* pending_{};
};

}  // namespace zunaro
