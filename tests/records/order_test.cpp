/*
 * Checks how an Order is read from JSON, written back and questioned about its state. Most tests
 * build the order with fromMap from a short JSON text, so defaults of the reader matter as much as
 * the values given. Writing and reading again is also how an order is copied, which is why the
 * tests look at which members survive that trip and which stay behind. The rest covers state
 * getters, the card colour and the grouping of equal lines.
 */
#include "settings_records_fixtures.h"

#include "models/order.h"
#include "translations/translations.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zunaro;
using settings_records_test::keysOf;
using settings_records_test::loadFixture;
using settings_records_test::parse;

// Copies by writing and reading back, so the copy holds just what toMap writes and fromMap
// accepts.
Order copyOf(const Order& order) {
  return Order::fromMap(order.toMap());
}

// An order made in code starts open, but one read without is_open counts as closed. A missing
// event date takes the creation date, which keeps the order from looking retroactive.
TEST(OrderTest, ConstructorAndReaderDifferOnlyInIsOpenAndEventDate) {
  const Order made;
  EXPECT_TRUE(made.isOpen);
  EXPECT_EQ(made.discountType, QStringLiteral("fixed"));
  EXPECT_EQ(made.orderType, OrderTypeEnum::local);

  const Order read = Order::fromMap(parse(R"({"created_at": "2024-05-01T12:00:00Z"})"));
  EXPECT_FALSE(read.isOpen);
  EXPECT_EQ(read.discountType, QStringLiteral("fixed"));
  EXPECT_EQ(read.orderType, OrderTypeEnum::local);
  EXPECT_EQ(read.eventDate, read.createdAt);
  EXPECT_FALSE(read.isRetroactive());
  EXPECT_TRUE(read.id.isEmpty());
  EXPECT_FALSE(read.status.has_value());
}

// The reader is strict here: 1 and the text "true" both leave the order unarchived.
TEST(OrderTest, ArchivedOnlyForTheJsonBooleanTrue) {
  struct Case {
    const char* name;
    const char* json;
    bool archived;
  };
  const Case cases[] = {
      {"boolean true", R"({"archived": true})", true},
      {"integer one", R"({"archived": 1})", false},
      {"text true", R"({"archived": "true"})", false},
      {"absent", R"({})", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Order::fromMap(parse(c.json)).archived, c.archived) << c.name;
}

TEST(OrderTest, ReaderDetails) {
  // Each value here has an unusual type or letter case, to show what the reader converts and what
  // it drops.
  const Order o = Order::fromMap(parse(R"({"origin": "Online_Menu", "status": "pending",
      "discount_type": 5, "order_type": "DELIVERY", "id": 123, "client_id": 7,
      "payment_method_delivery": 3, "client": "x", "items": [1, {"id": 2}, "a"]})"));
  // Origin is stored in lower case, which is what lets the online menu checks below match
  // mixed-case input.
  EXPECT_EQ(o.origin, QStringLiteral("online_menu"));
  EXPECT_TRUE(o.isOnlineMenu());
  EXPECT_TRUE(o.isOnlineMenuPending());
  // Numbers given for text members are turned into text rather than refused.
  EXPECT_EQ(o.discountType, QStringLiteral("5"));
  EXPECT_EQ(o.orderType, OrderTypeEnum::delivery);
  EXPECT_EQ(o.id, QStringLiteral("123"));
  EXPECT_EQ(o.clientId, QStringLiteral("7"));
  // A number or a text where a map is expected leaves the member empty instead of failing the
  // whole order.
  EXPECT_FALSE(o.paymentMethodDelivery.has_value());
  EXPECT_FALSE(o.client.has_value());
  // The 1 and the "a" are skipped, so the item with id 2 moves to position 0. Positions in items
  // therefore count the lines kept, not those in the JSON.
  ASSERT_EQ(o.items.size(), 1u);
  EXPECT_EQ(o.items[0].id, 2);
}

// The event date counts only when it lies far enough from created_at, before or after; otherwise
// the key is written as null.
TEST(OrderTest, EventDateWrittenOnlyWhenRetroactive) {
  struct Case {
    const char* name;
    const char* eventDate;  // null: absent
    bool retroactive;
    const char* written;  // null: written as null
  };
  // The limit falls between 60.9 and 61 seconds, in either direction. A text without a zone is
  // taken as local time, and the last row's 09:00 becoming 12:00 UTC holds for a machine zone
  // three hours behind UTC.
  const Case cases[] = {
      {"absent", nullptr, false, nullptr},
      {"61 seconds later", "2024-05-01T12:01:01Z", true, "2024-05-01T12:01:01.000Z"},
      {"61 seconds earlier", "2024-05-01T11:58:59Z", true, "2024-05-01T11:58:59.000Z"},
      {"60.9 seconds later", "2024-05-01T12:01:00.900Z", false, nullptr},
      {"local text converted to UTC", "2024-04-30 09:00:00", true, "2024-04-30T12:00:00.000Z"},
  };
  for (const auto& c : cases) {
    JsonObject map;
    map["created_at"] = "2024-05-01T12:00:00Z";
    // Leaves the key out altogether for the absent case, rather than setting it to null.
    if (c.eventDate) map["event_date"] = c.eventDate;
    const Order o = Order::fromMap(Json(map));
    EXPECT_EQ(o.isRetroactive(), c.retroactive) << c.name;
    // at() throws on a missing key, so this also demands that event_date is written even when it
    // is null.
    const Json written = o.toMap().at("event_date");
    if (c.written) {
      EXPECT_EQ(written, Json(c.written)) << c.name;
    } else {
      EXPECT_TRUE(written.is_null()) << c.name;
    }
  }
}

// A default order still writes all of these keys, with unset values included. The lists are
// compared in sequence, so a key added to toMap must be added here at the same place.
TEST(OrderTest, StoredFormKeysInOrder) {
  const std::vector<std::string> expected{"id",
                                          "name",
                                          "close_date",
                                          "service_percentage",
                                          "peoples_couvert",
                                          "couvert_value",
                                          "discount",
                                          "discount_type",
                                          "coupon_id",
                                          "coupon_code",
                                          "archived",
                                          "order_type",
                                          "address",
                                          "delivery_value",
                                          "cash_change_value",
                                          "company_id",
                                          "payment_method_id",
                                          "client_id",
                                          "status",
                                          "cancel_observations",
                                          "origin",
                                          "items",
                                          "users_id",
                                          "created_at",
                                          "event_date",
                                          "updated_at",
                                          "deleted_at",
                                          "is_open",
                                          "table_ref",
                                          "is_credit",
                                          "is_credit_paid",
                                          "is_online_paid",
                                          "needs_cleaning",
                                          "attendant_id",
                                          "attendant",
                                          "payments",
                                          "payment_method_delivery",
                                          "client",
                                          "waiter_call_pending",
                                          "waiter_call_id",
                                          "waiter_call_created_at",
                                          "is_printed",
                                          "printed_at",
                                          "is_locked"};
  EXPECT_EQ(keysOf(Order().toMap()), expected);
}

// Payment and coupon data must survive a copy, while isBusy and isSelected belong to the running
// screen and are not written.
TEST(OrderTest, CopyKeepsMoneyFlagsAndDropsLocalMarks) {
  Order o = Order::fromMap(parse(R"({"id": "abc", "coupon_id": 9, "coupon_code": "BEMVINDO",
      "is_online_paid": true, "order_type": "quickSale", "created_at": "2024-05-01T12:00:00Z",
      "event_date": "2024-05-01T12:00:30Z", "is_open": true})"));
  o.isBusy = true;
  o.isSelected = true;
  const Order copy = copyOf(o);
  EXPECT_EQ(copy.couponId, 9);
  EXPECT_EQ(copy.couponCode, QStringLiteral("BEMVINDO"));
  EXPECT_TRUE(copy.isOnlinePaid);
  EXPECT_EQ(copy.orderType, OrderTypeEnum::quickSale);
  EXPECT_FALSE(copy.isBusy);
  EXPECT_FALSE(copy.isSelected);
  EXPECT_TRUE(copy.isOpen);
  // toMap wrote null for the 30-second difference, so reading back falls to created_at and the
  // original 12:00:30 is gone.
  EXPECT_EQ(copy.eventDate, copy.createdAt);
  EXPECT_EQ(copy.createdAt, o.createdAt);
  EXPECT_FALSE(copy.toMap().as_object().contains("isSelected"));
}

TEST(OrderTest, StoredFormRoundTripKeepsEveryFigure) {
  const Json fixture = loadFixture(QStringLiteral("order_stored.json"));
  ASSERT_TRUE(fixture.is_object());
  const Order order = Order::fromMap(fixture);
  // Defaults made on this machine ("now" of parts the reply left out) are
  // written without a zone and read back as UTC; from then on every pass
  // writes the same text, so nothing drifts through the cache.
  const Order restored = Order::fromMap(Order::fromMap(order.toMap()).toMap());
  const Json stored = restored.toMap();
  // Comparing the written text also catches a change in key order or number format, which
  // comparing members would miss.
  EXPECT_EQ(writeJson(Order::fromMap(stored).toMap()), writeJson(stored));
  // The order read straight from the fixture is the reference; two trips through the stored form
  // must not move any of these amounts, even by the last bit.
  EXPECT_EQ(restored.total(), order.total());
  EXPECT_EQ(restored.pendingTotal(), order.pendingTotal());
  EXPECT_EQ(restored.totalPayd(), order.totalPayd());
  EXPECT_EQ(restored.taxPayd(), order.taxPayd());
  EXPECT_EQ(restored.items.size(), 2u);
  EXPECT_EQ(restored.payments.size(), 2u);
  // The fixture's event date must survive too, which it does only when it lies beyond the
  // retroactive limit.
  EXPECT_TRUE(restored.isRetroactive());
  // The figures the fixture was written for.
  EXPECT_EQ(order.totalItems(), 81.5);
  // A tenth of the items: 81.5 gives 8.15.
  EXPECT_EQ(order.totalService(), 8.15);
  EXPECT_EQ(order.total(), 107.65);
  EXPECT_EQ(order.totalPayd(), 50.0);
  EXPECT_EQ(order.taxPayd(), 1.5);
  // Total less paid would be 107.65 - 50.0 = 57.65, so for this order pendingTotal takes off more
  // than totalPayd reports.
  EXPECT_EQ(order.pendingTotal(), 52.65);
}

// A lock stops changes but still lets the order be paid or closed. A close date, a deletion date
// or the canceled status stops both, and of these rows only the canceled status makes isCanceled
// true.
TEST(OrderTest, StatusGetters) {
  struct Case {
    const char* name;
    const char* json;
    bool canPayOrClose;
    bool canChange;
    bool canceled;
  };
  const Case cases[] = {
      {"open order", R"({"status": "opened"})", true, true, false},
      {"locked order", R"({"is_locked": true})", true, false, false},
      {"closed order", R"({"close_date": "2024-05-01T12:00:00Z"})", false, false, false},
      {"deleted order", R"({"deleted_at": "2024-05-01T12:00:00Z"})", false, false, false},
      {"canceled order", R"({"status": "canceled"})", false, false, true},
  };
  for (const auto& c : cases) {
    const Order o = Order::fromMap(parse(c.json));
    EXPECT_EQ(o.canPayOrClose(), c.canPayOrClose) << c.name;
    EXPECT_EQ(o.canChange(), c.canChange) << c.name;
    EXPECT_EQ(o.isCanceled(), c.canceled) << c.name;
  }
}

// The expected labels go through Translations::tr as well, so the test doesn't depend on the
// language in use.
TEST(OrderTest, DescriptionTypeLabels) {
  Order o;
  o.orderType = OrderTypeEnum::quickSale;
  EXPECT_EQ(o.resolveDescriptionType(), Translations::tr(QStringLiteral("retirada")));
  o.orderType = OrderTypeEnum::table;
  EXPECT_EQ(o.resolveDescriptionType(), Translations::tr(QStringLiteral("mesa")));
}

TEST(OrderTest, CardColour) {
  // The leading FF is the alpha byte; fromRgba reads it, so the colours compare equal only if the
  // order's colour is opaque too.
  const QColor blue = QColor::fromRgba(0xFF5083C6);
  const QColor red = QColor::fromRgba(0xFFFF697A);
  const QColor orange = QColor::fromRgba(0xFFFFAE71);
  const QColor green = QColor::fromRgba(0xFF50C6B1);
  struct Case {
    const char* name;
    const char* json;
    bool notify;
    QColor colour;
  };
  // The rows show the order of precedence. A closed table is blue even with an undelivered line
  // and notify set. Next, an order without items is red. Orange needs notify, an order neither
  // pending nor closed, and a line that has no delivery date and whose product doesn't opt out.
  // What remains is green.
  const Case cases[] = {
      {"closed table is blue whatever its items", R"({"order_type": "table", "is_open": false,
          "items": [{"id": 1}]})",
       true, blue},
      {"no items is red", R"({"is_open": true})", false, red},
      {"items is green", R"({"items": [{"id": 1}]})", false, green},
      {"undelivered line is orange when asked", R"({"items": [{"id": 1}]})", true, orange},
      {"delivered line is green",
       R"({"items": [{"id": 1, "delivery_date": "2024-05-01T12:00:00Z"}]})", true, green},
      {"product not counted as undelivered", R"({"items": [{"id": 1,
          "product": {"id": 3, "considers_undelivered": false}}]})",
       true, green},
      {"pending order ignores delivery", R"({"status": "pending", "items": [{"id": 1}]})", true,
       green},
      {"closed order ignores delivery", R"({"close_date": "2024-05-01T12:00:00Z",
          "items": [{"id": 1}]})",
       true, green},
      {"no items with notify is red", R"({})", true, red},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Order::fromMap(parse(c.json)).resolveColor(c.notify), c.colour) << c.name;
  }
}

// Lines merge when product, value, options and additionals agree; their amounts are added up.
TEST(OrderTest, GroupedItemsMergeEqualLinesOnly) {
  Order o = Order::fromMap(parse(R"({"items": [
      {"id": 1, "product_id": 10, "value": 5.0, "amount": 1,
       "options": [{"option_id": 5, "amount": 1}, {"option_id": 7, "amount": 2}]},
      {"id": 2, "product_id": 10, "value": 5.0, "amount": 2,
       "options": [{"option_id": 7, "amount": 2}, {"option_id": 5, "amount": 1}]},
      {"id": 3, "product_id": 10, "value": 5.0, "amount": 1,
       "options": [{"option_id": 7, "amount": 2}, {"option_id": 5, "amount": 1}],
       "additionals": [{"value": 1.0, "amount": 1}]},
      {"id": 4, "product_id": 10, "value": 5.5, "amount": 1,
       "options": [{"option_id": 5, "amount": 1}, {"option_id": 7, "amount": 2}]},
      {"id": 5, "product_id": 11, "value": 5.0, "amount": 1}
  ]})"));
  const std::vector<OrderItem> grouped = o.groupedItems();
  // Five lines become four groups, in the order in which each group first appears.
  ASSERT_EQ(grouped.size(), 4u);
  EXPECT_EQ(grouped[0].id, 1);
  EXPECT_EQ(grouped[0].amount, 3.0);
  EXPECT_EQ(grouped[1].id, 3);
  EXPECT_EQ(grouped[2].id, 4);
  EXPECT_EQ(grouped[3].id, 5);
  // Grouping adds up on copies; adding on the order's own lines would make a second call count
  // them twice.
  EXPECT_EQ(o.items[0].amount, 1.0) << "the order's own lines never change";

  // Positions 1 and 4 are the lines with ids 2 and 5.
  o.items[1].isSelected = true;
  o.items[4].isSelected = true;
  const std::vector<OrderItem> selected = o.groupedItems(true);
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(selected[0].id, 2);
  EXPECT_EQ(selected[1].id, 5);
}

}  // namespace
