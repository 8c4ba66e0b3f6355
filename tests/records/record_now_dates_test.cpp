// New records and records read without their dates carry the current time:
// the readers skip the constructors' clock reads, so both ways are checked.
#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <vector>

#include "models/client.h"
#include "models/order.h"
#include "models/order_item.h"
#include "models/order_item_additional.h"
#include "models/payment.h"
#include "models/payment_method.h"
#include "settings_records_fixtures.h"

namespace {

using namespace zunaro;
using settings_records_test::parse;

using Dates = std::vector<QDateTime>;

// Holds functions instead of ready dates, so each record is made inside the clock readings taken
// around the call.
struct Case {
  const char* name;
  std::function<Dates()> fresh;  // dates of a new record
  std::function<Dates()> read;   // dates of a record read from {}
};

// For records without an event date. The order of the result matches expected2 below.
template <class T>
Dates createdUpdated(const T& r) {
  return {r.createdAt, r.updatedAt};
}
// Creation, event, change: the tests below compare by position, so this order must match expected3
// and the indexes used on fresh records.
template <class T>
Dates createdEventUpdated(const T& r) {
  return {r.createdAt, r.eventDate, r.updatedAt};
}

TEST(RecordNowDates, NewAndDatelessRecordsCarryNow) {
  // The read lambdas capture this by reference, so it has to outlive the table.
  const Json empty = JsonObject{};
  const Case cases[] = {
      {"order", [] { return createdEventUpdated(Order()); },
       [&] { return createdEventUpdated(Order::fromMap(empty)); }},
      {"order line", [] { return createdEventUpdated(OrderItem()); },
       [&] { return createdEventUpdated(OrderItem::fromMap(empty)); }},
      {"payment", [] { return createdEventUpdated(Payment()); },
       [&] { return createdEventUpdated(Payment::fromMap(empty)); }},
      {"line additional", [] { return createdUpdated(OrderItemAdditional()); },
       [&] { return createdUpdated(OrderItemAdditional::fromMap(empty)); }},
      {"payment method", [] { return createdUpdated(PaymentMethod()); },
       [&] { return createdUpdated(PaymentMethod::fromMap(empty)); }},
      {"client", [] { return createdUpdated(Client()); },
       [&] { return createdUpdated(Client::fromMap(empty)); }},
  };
  for (const Case& c : cases) {
    for (const auto& make : {c.fresh, c.read}) {
      // Reading the clock on both sides gives exact bounds, so no tolerance is needed: a date set
      // by the call must lie between the two readings.
      const QDateTime before = QDateTime::currentDateTime();
      const Dates dates = make();
      const QDateTime after = QDateTime::currentDateTime();
      for (const QDateTime& d : dates) {
        // Stops the test here, since comparing an invalid date with the bounds would say nothing
        // useful.
        ASSERT_TRUE(d.isValid()) << c.name;
        EXPECT_GE(d, before) << c.name;
        EXPECT_LE(d, after) << c.name;
        // Dates taken from the clock are in local time, unlike those read from texts ending in Z.
        EXPECT_EQ(d.timeSpec(), Qt::LocalTime) << c.name;
      }
    }
  }
}

// The map has no event date, so for the records that have one it must equal the creation: 1 May, 1
// May, 2 May. Were the clock used for any field that the map does supply, the comparison would
// fail.
TEST(RecordNowDates, ReadDatesReplaceNow) {
  const Json map = *parseJson(std::string_view(
      R"({"created_at":"2024-05-01T12:00:00Z","updated_at":"2024-05-02T12:00:00Z"})"));
  // QDateTime compares instants, so these UTC values match whatever time zone the records keep
  // their dates in.
  const QDateTime created(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
  const QDateTime updated(QDate(2024, 5, 2), QTime(12, 0), Qt::UTC);
  const Dates expected3{created, created, updated};
  const Dates expected2{created, updated};
  EXPECT_EQ(createdEventUpdated(Payment::fromMap(map)), expected3);
  EXPECT_EQ(createdEventUpdated(Order::fromMap(map)), expected3);
  EXPECT_EQ(createdEventUpdated(OrderItem::fromMap(map)), expected3);
  EXPECT_EQ(createdUpdated(OrderItemAdditional::fromMap(map)), expected2);
  EXPECT_EQ(createdUpdated(PaymentMethod::fromMap(map)), expected2);
  EXPECT_EQ(createdUpdated(Client::fromMap(map)), expected2);
}

// The three records entered after the fact share one rule: a new one is made,
// counted and changed at the same instant; read, the event date falls back
// to the creation; written, it is sent only when more than 60 whole seconds
// away from the creation, while "deleted_at" goes back as it came.
TEST(RecordNowDates, EventDatesOfOrdersLinesAndPayments) {
  // One row per record type, with the type hidden behind functions, so that the same cases run
  // against all three.
  struct Record {
    const char* name;
    std::function<Dates()> fresh;
    std::function<Json(const Json&)> readAndWrite;
  };
  const Record records[] = {
      {"order", [] { return createdEventUpdated(Order()); },
       [](const Json& in) { return Order::fromMap(in).toMap(); }},
      {"order line", [] { return createdEventUpdated(OrderItem()); },
       [](const Json& in) { return OrderItem::fromMap(in).toMap(); }},
      {"payment", [] { return createdEventUpdated(Payment()); },
       [](const Json& in) { return Payment::fromMap(in).toMap(); }},
  };
  struct Case {
    const char* name;
    const char* in;
    const char* eventDate;  // null: written as null
    const char* deletedAt;  // null: written as null
  };
  // The limit is compared in whole seconds. 12:01:01 is 61 seconds after the creation and is sent;
  // 11:58:59.100 is 60.9 seconds before it, which counts as 60 and is written as null. Dates that
  // are sent gain milliseconds, so 12:01:01Z comes back as 12:01:01.000Z.
  const Case cases[] = {
      {"no event date", R"({"created_at":"2024-05-01T12:00:00Z"})", nullptr, nullptr},
      {"61 seconds later",
       R"({"created_at":"2024-05-01T12:00:00Z","event_date":"2024-05-01T12:01:01Z"})",
       "2024-05-01T12:01:01.000Z", nullptr},
      {"60.9 seconds earlier",
       R"({"created_at":"2024-05-01T12:00:00Z","event_date":"2024-05-01T11:58:59.100Z"})", nullptr,
       nullptr},
      {"a day earlier, deleted",
       R"({"created_at":"2024-05-02T12:00:00Z","event_date":"2024-05-01T12:00:00Z",)"
       R"("deleted_at":"2024-05-03T08:30:00Z"})",
       "2024-05-01T12:00:00.000Z", "2024-05-03T08:30:00.000Z"},
  };
  for (const Record& r : records) {
    const Dates fresh = r.fresh();
    // Exact equality, to the millisecond, is wanted: separate clock reads for each field could
    // give different values.
    EXPECT_EQ(fresh[0], fresh[1]) << r.name;
    EXPECT_EQ(fresh[0], fresh[2]) << r.name;
    for (const Case& c : cases) {
      const Json written = r.readAndWrite(parse(c.in));
      // Refers into the written value, which must therefore stay alive while the map is used.
      const JsonObject& map = written.get_object();
      const Json eventDate = c.eventDate ? Json(c.eventDate) : Json(nullptr);
      const Json deletedAt = c.deletedAt ? Json(c.deletedAt) : Json(nullptr);
      // at() throws on a missing key, so this also requires the key to be present when its value
      // is null.
      EXPECT_EQ(map.at("event_date"), eventDate) << r.name << ", " << c.name;
      EXPECT_EQ(map.at("deleted_at"), deletedAt) << r.name << ", " << c.name;
    }
  }
}

}  // namespace
