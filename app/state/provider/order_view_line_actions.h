#pragma once

#include <QList>
#include <QObject>

#include <QCoroTask>

#include <functional>
#include <vector>

#include "models/additional.h"
#include "models/order.h"
#include "models/order_item_additional.h"
#include "provider/order_view_prompts.h"

namespace zunaro {

class OrderViewPrintActions;

// The order view's actions on single lines: adding products, saving and
// deleting a line, its add-ons, moving lines to another order. Every step
// after a reply finds its line again by id: a reload or another edit in
// between never lets a reply land on the wrong line. Made and owned by the
// order view's holder.
class OrderViewLineActions : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(OrderViewLineActions)

 public:
  // `printing` opens the print sheet for added lines; `useKds` is the
  // company's kitchen display switch (may be empty). `printing` must
  // outlive it.
  OrderViewLineActions(OrderViewActionDeps deps, OrderViewPrintActions& printing,
                       std::function<bool()> useKds, QObject* parent = nullptr);

  [[nodiscard]] QCoro::Task<void> selectProduct();
  // Saves a changed line; `executeOnSucces` runs after a successful save.
  // Answers whether the save succeeded.
  [[nodiscard]] QCoro::Task<bool> updateItem(OrderItem item,
                                             std::function<void()> executeOnSucces = {});
  [[nodiscard]] QCoro::Task<void> alertDeleteItem(OrderItem item);
  [[nodiscard]] QCoro::Task<void> deleteItem(OrderItem item);
  [[nodiscard]] QCoro::Task<void> alertAddAdditional(OrderItem item);
  [[nodiscard]] QCoro::Task<void> addAdditionalToItem(Additional additional, OrderItem item);
  [[nodiscard]] QCoro::Task<void> alertDeleteAdditional(OrderItem item,
                                                        OrderItemAdditional additional);
  [[nodiscard]] QCoro::Task<void> deleteAdditionalItem(OrderItem item,
                                                       OrderItemAdditional additional);
  [[nodiscard]] QCoro::Task<void> alertChangeAmount(OrderItem item);
  [[nodiscard]] QCoro::Task<void> transferItems();
  [[nodiscard]] QCoro::Task<void> openTransferDestinationSheet(QList<qint64> ids);

 Q_SIGNALS:
  // The product picker added these lines to the order.
  void linesAdded(const std::vector<zunaro::OrderItem>& lines);

 private:
  // The position of the line with this id, or -1.
  int lineIndex(qint64 id) const;
  void setLineBusy(qint64 id, bool busy);

  OrderViewActionDeps deps_;
  OrderViewPrintActions& printing_;
  std::function<bool()> useKds_;
};

}  // namespace zunaro
