#pragma once

#include <QString>

#include <functional>

#include "utils/clock.h"

namespace zunaro {

class AuthProvider;
class Feedback;

// What the order line widgets (card, detail lines, badges, edit sheet,
// launch date field) read of the signed-in user and the company: worked out
// once by their owner, so a list of many cards asks the session holder
// nothing per card.
struct OrderLineSession {
  // Company configuration.
  bool useKds{false};
  bool individualPrinting{false};
  // Permission aliases.
  bool editOrderItem{false};              // "edit_order_item"
  bool changeOrderItemPrice{false};       // "change_order_item_price"
  bool deleteOrderItemAdditional{false};  // "delete_order_item_additional"
  bool deleteOrderItemLockedKds{false};   // "delete_order_item_locked_kds"
  bool launchRetroactiveOrder{false};     // "launch_retroactive_order"
  // User preferences.
  bool hideEditOrderButton{false};
  bool hideRetroactiveFields{false};
  // Toasts (the delivered mark, the launch date window); may be null.
  Feedback* feedback{};
  Clock clock;

  // The quantity buttons of a card: the permission and the preference.
  bool quantityButtonsAllowed() const { return editOrderItem && !hideEditOrderButton; }

  static OrderLineSession from(const AuthProvider& auth, Feedback* feedback);
};

}  // namespace zunaro
