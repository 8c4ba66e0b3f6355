/*
 * Reads order items from JSON with fromMap and checks the fields, the values computed from them
 * and the form written by toMap. That written form is also the way an item is copied, so what
 * toMap leaves out is lost in the copy. Further tests cover the grouping of options, combo parts
 * taken from the product and the answers about the kitchen state, which are derived from the
 * ticket id and the status.
 */
#include "models/order_item.h"
#include "settings_records_fixtures.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zunaro;

using settings_records_test::parse;

// An item with nothing set still writes all 28 keys. Comparing vectors checks their order as well,
// so a new key has to be added here at its exact place.
TEST(OrderItemTest, StoredFormKeysInOrder) {
  const std::vector<std::string> expected{"id",
                                          "name",
                                          "value",
                                          "amount",
                                          "observations",
                                          "cost",
                                          "delivery_date",
                                          "order_id",
                                          "product_id",
                                          "users_id",
                                          "created_at",
                                          "event_date",
                                          "updated_at",
                                          "deleted_at",
                                          "additionals",
                                          "user",
                                          "product",
                                          "flavors",
                                          "combo_items",
                                          "options",
                                          "option_groups",
                                          "amount_paid",
                                          "payment_items",
                                          "ticket_id",
                                          "kds_status",
                                          "kds_print_locale",
                                          "kds_started_at",
                                          "kds_ready_at"};
  std::vector<std::string> keys;
  const Json written = OrderItem().toMap();
  for (const auto& entry : written.get_object()) keys.emplace_back(entry.key());
  EXPECT_EQ(keys, expected);
}

// Types are converted on reading: "12" becomes the number 12, 77 becomes the text "77" and "1.5"
// becomes 1.5. Without an event_date the creation time is used.
TEST(OrderItemTest, ReaderDefaultsAndIdentifiers) {
  const OrderItem item = OrderItem::fromMap(parse(
      R"({"id": "12", "order_id": 77, "amount": "1.5", "created_at": "2024-05-01T12:00:00Z"})"));
  EXPECT_EQ(item.id, 12);
  EXPECT_EQ(item.orderId, QStringLiteral("77"));
  EXPECT_EQ(item.amount, 1.5);
  EXPECT_EQ(item.eventDate, item.createdAt);
  EXPECT_FALSE(item.observations.has_value());
  EXPECT_FALSE(item.product.has_value());
}

TEST(OrderItemTest, CopyLosesLocalMarksOnly) {
  OrderItem item = OrderItem::fromMap(parse(R"({"id": 5, "name": "Pizza", "value": 30.0,
      "amount": 2, "amount_paid": 1, "observations": "sem cebola", "product_id": 9,
      "created_at": "2024-05-01T12:00:00Z", "event_date": "2024-05-01T12:00:45Z",
      "updated_at": "2024-05-01T12:05:00Z",
      "ticket_id": 3, "kds_status": "ready", "kds_print_locale": "cozinha",
      "kds_ready_at": "2024-05-01T12:10:00Z"})"));
  // These two marks have no key in the stored form, so the copy starts with both off.
  item.isSelected = true;
  item.isBusy = true;
  const Json stored = item.toMap();
  const OrderItem copy = OrderItem::fromMap(stored);
  EXPECT_FALSE(copy.isSelected);
  EXPECT_FALSE(copy.isBusy);
  // The event time 12:00:45 is so close to the creation at 12:00:00 that the reader sets it to the
  // creation time.
  EXPECT_EQ(copy.eventDate, copy.createdAt) << "45 s away is not retroactive";
  EXPECT_EQ(copy.amountPaid, 1.0);
  EXPECT_EQ(copy.observations, QStringLiteral("sem cebola"));
  EXPECT_EQ(copy.kdsReadyAt, item.kdsReadyAt);
  // Comparing the written texts covers the fields not checked one by one, and shows that a second
  // round through the JSON changes nothing.
  EXPECT_EQ(writeJson(copy.toMap()), writeJson(stored));
}

TEST(OrderItemTest, OptionGroupsPayload) {
  // Options are gathered by group in the order in which the groups first appear: 11 and 12 end up
  // together under group 3 although group 4 lies between them. The option with a null group is in
  // no group of the payload, but its price counts: 10.0 + 1 × 1.0 + 2 × 0.5 + 1 × 2.0 + 0.0 =
  // 14.0.
  const OrderItem item = OrderItem::fromMap(parse(R"({"value": 10.0, "amount": 1, "options": [
      {"group_id": 3, "option_id": 11, "amount": 1, "extra_value": 1.0},
      {"group_id": 4, "option_id": 20, "amount": 2, "extra_value": 0.5},
      {"group_id": null, "option_id": 30, "amount": 1, "extra_value": 2.0},
      {"group_id": 3, "option_id": 12, "amount": 1, "extra_value": 0.0}]})"));
  EXPECT_EQ(item.toMap().at("option_groups"),
            parse(R"([{"group_id": 3, "options": [{"option_id": 11, "amount": 1},
                                                 {"option_id": 12, "amount": 1}]},
                      {"group_id": 4, "options": [{"option_id": 20, "amount": 2}]}])"));
  // The option without a group still counts in the line.
  EXPECT_EQ(item.totalItem(), 10.0 + 1.0 + 1.0 + 2.0);
}

TEST(OrderItemTest, ComboPartsFromTheProductWhenTheReplyHasNone) {
  // The item has no combo_items of its own, so the parts come from the product. Of the four
  // entries the bare number 7 is skipped. The third stays, but its product is no object, so its
  // name is empty.
  const OrderItem item = OrderItem::fromMap(parse(R"({"id": 40, "product": {"id": 9,
      "is_combo": true, "combo_items": [
        {"id": 1, "product_id": 21, "quantity": 1, "product": {"name": "Hambúrguer"}},
        {"id": 2, "product_id": 22, "quantity": 2, "product": {"name": "Batata"}},
        {"id": 3, "product_id": 23, "quantity": 1, "product": "not a map"},
        7]}})"));
  // Stops the test before the indexing below if a part is missing.
  ASSERT_EQ(item.comboItems.size(), 3u);
  const Json first = item.comboItems[0].toMap();
  // The parts take the id of the item they belong to, here 40.
  EXPECT_EQ(first.at("order_item_id"), Json(40));
  EXPECT_EQ(first.at("name"), Json("Hambúrguer"));
  EXPECT_EQ(item.comboItems[1].toMap().at("name"), Json("Batata"));
  EXPECT_EQ(item.comboItems[2].toMap().at("name"), Json(""));

  // An empty list in the item itself is an answer, so the product is not consulted. Only a missing
  // key leads to its parts.
  const OrderItem own = OrderItem::fromMap(parse(R"({"id": 40, "combo_items": [],
      "product": {"is_combo": true, "combo_items": [{"id": 1}]}})"));
  EXPECT_TRUE(own.comboItems.empty()) << "a list in the reply wins, even empty";
}

TEST(OrderItemTest, KitchenDisplayState) {
  struct Case {
    const char* name;
    const char* json;
    bool canEdit;
    bool blocked;
    bool pending;
    bool preparing;
    bool ready;
    bool canceled;
  };
  // Editing depends on the ticket first: without one the item can be edited whatever its status,
  // and with one only while the status is pending. A ticket without a status therefore blocks. The
  // ready state looks at the status alone, so an item without a ticket can be ready and editable
  // at once.
  const Case cases[] = {
      {"no ticket", R"({})", true, false, false, false, false, false},
      {"no ticket but a status", R"({"kds_status": "ready"})", true, false, false, false, true,
       false},
      {"ticket pending", R"({"ticket_id": 1, "kds_status": "pending"})", true, false, true, false,
       false, false},
      {"ticket without status", R"({"ticket_id": 1})", false, true, false, false, false, false},
      {"ticket preparing", R"({"ticket_id": 1, "kds_status": "preparing"})", false, true, false,
       true, false, false},
      {"ticket canceled", R"({"ticket_id": 1, "kds_status": "canceled"})", false, true, false,
       false, false, true},
  };
  for (const auto& c : cases) {
    const OrderItem item = OrderItem::fromMap(parse(c.json));
    EXPECT_EQ(item.canEditOrDelete(), c.canEdit) << c.name;
    // The opposite of canEditOrDelete in each row of the table; a new state has to keep the two in
    // step.
    EXPECT_EQ(item.isBlockedByKds(), c.blocked) << c.name;
    EXPECT_EQ(item.isPendingInKitchen(), c.pending) << c.name;
    EXPECT_EQ(item.isPreparing(), c.preparing) << c.name;
    EXPECT_EQ(item.isReady(), c.ready) << c.name;
    EXPECT_EQ(item.isCanceled(), c.canceled) << c.name;
  }
}

}  // namespace
