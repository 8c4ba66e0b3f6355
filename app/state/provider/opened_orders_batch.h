#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "models/payment_method.h"

namespace zunaro {

class Api;
class Feedback;
class NotifierDefault;
class OpenedOrdersRows;
enum class ToastOverlayTypeEnum;

// The open orders' batch mode: marking orders, then deleting or closing
// them together. Each action ends batch mode only on success; a failure
// keeps the marks so the user can try again. Made and owned by the open
// orders' holder (`holder`, which `rows` belongs to), whose listeners hear
// of every change.
class OpenedOrdersBatch : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(OpenedOrdersBatch)

 public:
  static constexpr int kBatchDeleteToastMs = 10000;

  OpenedOrdersBatch(OpenedOrdersRows& rows, NotifierDefault& holder, Api& api, Feedback& feedback,
                    QObject* parent = nullptr);

  bool isSelecting() const { return isSelecting_; }
  void setIsSelecting(bool value);
  // A long press: enters batch mode with that order marked, or leaves it.
  void onHoldOrder(const Order& order);
  // A tap in batch mode marks or unmarks the order.
  void selectOrder(const Order& order);
  void cancelSelection();
  QList<Order> selectedOrders() const;
  int selectedCount() const;

  // Asks to delete the orders marked now, then deletes them.
  [[nodiscard]] QCoro::Task<void> alertDeleteSelected();
  [[nodiscard]] QCoro::Task<void> _deleteSelectedOrders(QList<Order> orders);
  // Closes the orders marked now with one payment method (or none).
  [[nodiscard]] QCoro::Task<void> _closeSelectedOrders(std::optional<PaymentMethod> method);
  // After a batch close whose reply was lost: reads each order, takes the
  // closed ones off the board and says so.
  [[nodiscard]] QCoro::Task<void> _settleLostBatchClose(QList<Order> orders, QString lostMessage);

 private:
  bool gone() const;
  void toast(const QString& message, ToastOverlayTypeEnum type);

  OpenedOrdersRows& rows_;
  NotifierDefault& holder_;
  Api& api_;
  Feedback& feedback_;
  bool isSelecting_{false};
};

}  // namespace zunaro
