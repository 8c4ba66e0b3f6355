#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "models/event_dates.h"
#include "models/order_item_additional.h"
#include "models/order_item_combo.h"
#include "models/order_item_option.h"
#include "models/order_item_product_flavor.h"
#include "models/product.h"
#include "models/payment_item.h"
#include "models/user.h"
#include "utils/boxed.h"
#include "utils/json.h"

namespace zunaro {

// One line of an order: a product with its unit price, quantity, chosen
// parts, payments per line and kitchen display state.
class OrderItem : public EventDates {
 public:
  OrderItem();

  qint64 id{};
  QString name;
  double value{};   // unit price
  double amount{};  // may be fractional
  double amountPaid{};
  std::optional<QString> observations;
  double cost{};
  std::optional<QDateTime> deliveryDate;
  QString orderId;
  qint64 productId{};
  qint64 usersId{};
  std::vector<OrderItemAdditional> additionals;
  std::vector<OrderItemProductFlavor> flavors;
  std::vector<OrderItemCombo> comboItems;
  std::vector<OrderItemOption> options;
  std::vector<PaymentItem> paymentItems;
  // Boxed: present in few replies, and each is bigger than the rest of
  // the line.
  Boxed<User> user;
  Boxed<Product> product;
  std::optional<qint64> ticketId;
  std::optional<QString> kdsStatus;
  std::optional<QString> kdsPrintLocale;
  std::optional<QDateTime> kdsStartedAt;
  std::optional<QDateTime> kdsReadyAt;

  // Local only, never read or written: chosen for a partial action, and busy
  // while the server updates or deletes the line.
  bool isSelected{};
  bool isBusy{};

  static OrderItem fromMap(const Json& map);
  // The stored and request form: 28 keys, `option_groups` included (written,
  // never read back).
  Json toMap() const;

  // Kitchen display state.
  bool isPendingInKitchen() const;
  bool isPreparing() const;
  bool isReady() const;
  bool isCanceled() const;
  bool canEditOrDelete() const;
  bool isBlockedByKds() const;

  // Money of the line, not rounded.
  double totalItem() const;
  double totalAdditional() const;
  double totalOptions() const;
  double optionsExtraUnit() const;

  // Options grouped by group for saving: [{group_id, options: [{option_id,
  // amount}]}], groups in the order of their first option; options without a
  // group or option id are left out.
  JsonArray optionGroupsPayload() const;

 private:
  // fromMap sets every date itself: it skips the clock reads of the public
  // constructor, which cost more than the rest of a line's reading.
  struct Unset {};
  explicit OrderItem(Unset) {}

  bool kdsStatusIs(const char* status) const;
};

}  // namespace zunaro
