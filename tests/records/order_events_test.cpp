/*
 * Reads JSON payloads into order and waiter-call events with fromJson, then checks the fields, the
 * text from toString and the JSON from toJson. A value of the wrong shape for the order, an entry
 * of the item list or the reason raises MalformedEventError, while missing keys fall back to
 * defaults. Each test builds its own events and shares no state with the others.
 */
#include "models/order_events.h"
#include "settings_records_fixtures.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;

using settings_records_test::parse;

// Covers an order that is a number or a list, an item list with one entry that is no object, and a
// reason that is a number or an object. One bad entry is enough to reject the whole event, even
// after a good one.
TEST(OrderEventsTest, MalformedEventsRaiseACatchableError) {
  const char* updated[] = {
      R"({"order": 5})",
      R"({"order": [1]})",
      R"({"order": {}, "new_items": [{"id": 1}, 2]})",
      R"({"order": {}, "reason": 42})",
      R"({"order": {}, "reason": {"a": 1}})",
  };
  for (const char* json : updated) {
    EXPECT_THROW(OrderUpdatedEvent::fromJson(parse(json)), MalformedEventError) << json;
  }
  EXPECT_THROW(OrderCreatedEvent::fromJson(parse(R"({"order": "x"})")), MalformedEventError);
  // The dispatcher catches the base type and goes on with the next event.
  try {
    // Catching std::exception below proves that the error derives from it. A handler for the base
    // type would otherwise miss it.
    OrderUpdatedEvent::fromJson(parse(R"({"order": true})"));
    FAIL() << "no error raised";
  } catch (const std::exception& error) {
    // The message has to name the key that was wrong.
    EXPECT_NE(std::string(error.what()).find("order"), std::string::npos);
  }
}

TEST(OrderEventsTest, MissingKeysNeverRaise) {
  const OrderUpdatedEvent event = OrderUpdatedEvent::fromJson(parse("{}"));
  EXPECT_TRUE(event.order.id.isEmpty());
  EXPECT_FALSE(event.order.isOpen);
  EXPECT_FALSE(event.newItems.has_value());
  EXPECT_EQ(event.reason, OrderUpdateReasonEnum::unknown);
  // A missing creation time becomes the current time. The five seconds allow for the time between
  // reading and checking.
  EXPECT_LE(qAbs(event.order.createdAt.secsTo(QDateTime::currentDateTime())), 5);

  // A null order counts as a missing one and gives an empty order, unlike the text "x" in the test
  // above.
  const OrderCreatedEvent created = OrderCreatedEvent::fromJson(parse(R"({"order": null})"));
  EXPECT_TRUE(created.order.id.isEmpty());
}

TEST(OrderEventsTest, NewItemsNullEmptyOrFilled) {
  const auto nullItems = OrderUpdatedEvent::fromJson(parse(R"({"new_items": null})"));
  EXPECT_FALSE(nullItems.newItems.has_value());
  // No list is written as no key, not as null, so an absent key and a null both come back as "no
  // list".
  EXPECT_FALSE(nullItems.toJson().as_object().contains("new_items"));

  // A text in place of the list is read as no list and raises nothing, whereas a bad entry inside
  // a real list does raise.
  const auto textItems = OrderUpdatedEvent::fromJson(parse(R"({"new_items": "x"})"));
  EXPECT_FALSE(textItems.newItems.has_value());

  // An empty list stays distinct from no list, both in the field and in the written JSON.
  const auto empty = OrderUpdatedEvent::fromJson(parse(R"({"new_items": []})"));
  ASSERT_TRUE(empty.newItems.has_value());
  EXPECT_TRUE(empty.newItems->empty());
  EXPECT_EQ(empty.toJson().at("new_items"), Json(JsonArray{}));

  const auto filled = OrderUpdatedEvent::fromJson(parse(
      R"({"order": {"id": "o1"}, "new_items": [{"id": 3}, {"id": 4}], "reason": "items_added"})"));
  ASSERT_EQ(filled.newItems->size(), 2u);
  EXPECT_EQ(filled.reason, OrderUpdateReasonEnum::itemsAdded);
  EXPECT_EQ(filled.toString(),
            QStringLiteral("OrderUpdatedEvent(order: o1, newItems: 2, reason: items_added)"));
  std::vector<std::string> keys;
  // Kept in a variable because the loop walks an object inside it; a temporary would be gone
  // before the first step.
  const Json written = filled.toJson();
  for (const auto& entry : written.get_object()) keys.emplace_back(entry.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"order", "new_items", "reason"}));
  EXPECT_EQ(nullItems.toString(),
            QStringLiteral("OrderUpdatedEvent(order: , newItems: null, reason: unknown)"));
}

// The numeric id 99 is turned into text on reading, so it is also written back as the string "99".
TEST(OrderEventsTest, CreatedEventTextAndJson) {
  const auto event = OrderCreatedEvent::fromJson(parse(R"({"order": {"id": 99}})"));
  EXPECT_EQ(event.toString(), QStringLiteral("OrderCreatedEvent(order: 99)"));
  EXPECT_EQ(event.toJson().at("order").at("id"), Json("99"));
}

// The reader is lenient: the text "1" counts as pending, the number 15 becomes the order id "15",
// and the call id "abc", which is no number, leaves the field without a value instead of raising.
TEST(OrderEventsTest, WaiterCall) {
  const auto call = WaiterCallChangedEvent::fromJson(parse(R"({"action": "called",
      "order_id": 15, "waiter_call_pending": "1", "waiter_call_id": "abc",
      "waiter_call_created_at": "2024-05-01T12:00:00Z"})"));
  EXPECT_TRUE(call.pending);
  EXPECT_FALSE(call.callId.has_value());
  EXPECT_EQ(call.orderId, QStringLiteral("15"));
  ASSERT_TRUE(call.waiterCallCreatedAt.has_value());
  EXPECT_EQ(call.toString(), QStringLiteral("WaiterCallChangedEvent(action: called, orderId: 15, "
                                            "pending: true, callId: null)"));
  const auto answered = WaiterCallChangedEvent::fromJson(
      parse(R"({"action": "answered", "order_id": "o2", "waiter_call_pending": false,
                "waiter_call_id": 8})"));
  EXPECT_FALSE(answered.pending);
  // Comparing the optional with 8 also fails when it is empty, so no separate check is needed.
  EXPECT_EQ(answered.callId, 8);
}

}  // namespace
