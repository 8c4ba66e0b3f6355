#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "models/order_item.h"
#include "models/client.h"
#include "models/event_dates.h"
#include "models/payment.h"
#include "models/payment_method.h"
#include "models/user.h"
#include "utils/boxed.h"
#include "utils/enum/order_type_enum.h"
#include "utils/json.h"

namespace zunaro {

// An order or tab: the unit of exchange of the whole client. Every order
// reply is read with fromMap; toMap is the stored form (the open-orders
// cache) and the source of every copy.
class Order : public EventDates {
 public:
  Order();

  QString id;
  QString name;
  std::optional<QDateTime> closeDate;
  double servicePercentage{};
  qint64 peoplesCouvert{};
  double couvertValue{};
  double discount{};
  QString discountType{QStringLiteral("fixed")};
  std::optional<qint64> couponId;
  QString couponCode;
  bool archived{};
  OrderTypeEnum orderType{OrderTypeEnum::local};
  QString address;
  double deliveryValue{};
  double cashChangeValue{};
  qint64 companyId{};
  qint64 usersId{};
  std::vector<OrderItem> items;
  std::vector<Payment> payments;
  std::optional<qint64> paymentMethodId;
  // Boxed, as the attendant below: rare in replies, and big.
  Boxed<PaymentMethod> paymentMethodDelivery;
  std::optional<QString> clientId;
  std::optional<QString> status;
  std::optional<QString> cancelObservations;
  std::optional<Client> client;
  QString origin;  // lower case
  bool isOpen{true};
  QString tableRef;
  Boxed<User> attendant;
  qint64 attendantId{};
  bool isCredit{};
  bool isCreditPaid{};
  bool isOnlinePaid{};
  bool needsCleaning{};
  bool waiterCallPending{};
  std::optional<qint64> waiterCallId;
  std::optional<QDateTime> waiterCallCreatedAt;
  bool isPrinted{};
  std::optional<QDateTime> printedAt;
  bool isLocked{};

  // Local only, never read or written: the table QR screen's progress mark
  // and the order board's batch selection.
  bool isBusy{};
  bool isSelected{};

  static Order fromMap(const Json& map);
  Json toMap() const;

  bool isCanceled() const;
  bool isOnlineMenu() const;
  bool isOnlineMenuPending() const;
  // No close date, not deleted, not canceled.
  bool canPayOrClose() const;
  // As canPayOrClose, and not locked.
  bool canChange() const;

  // Translated label of the order's type.
  QString resolveDescriptionType() const;

  // Colour of the order's card on the dashboard. `notifyUndeliveredOrders`:
  // a user is signed in and the company's configuration asks to flag
  // undelivered orders.
  QColor resolveColor(bool notifyUndeliveredOrders) const;

  // The lines with equal lines merged (same product, unit value and options,
  // neither with additionals); the order's own lines are never changed.
  std::vector<OrderItem> groupedItems(bool onlySelected = false) const;

  // Money (each rounded by the money rule except resolveDiscountValue).
  double totalItems(bool onlySelected = false) const;
  double totalService(bool onlySelected = false) const;
  double resolveDiscountValue(bool onlySelected = false) const;
  double total(bool onlySelected = false) const;
  double pendingTotal(bool onlySelected = false) const;
  double totalPayd() const;
  double taxPayd() const;

 private:
  // fromMap sets every date itself: it skips the clock reads of the public
  // constructor.
  struct Unset {};
  explicit Order(Unset) {}
};

}  // namespace zunaro
