/*
 * Turns order and report filters into request bodies with toMap and compares the keys, their order
 * and their values. The sort order of the order filter has a second path: a stored text is
 * resolved to an enumerator, corrected in the preferences when it is unknown, and read again from
 * the file. Dates go in as dd/MM/yyyy and come out as yyyy-MM-dd, three hours later. Tests that
 * use stored preferences do so in a temporary directory of their own.
 */
#include "settings_records_fixtures.h"

#include "models/order_filter.h"
#include "models/report_filters.h"
#include "singleton/filter_preferences.h"
#include "singleton/preferences_store.h"
#include "utils/logging/error_logger.h"

#include "support/test_support.h"
#include "utils/json.h"
#include "utils/utils.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using settings_records_test::parse;

// A filter that was never set has no key in the body, while the sort order is sent even at its
// default.
TEST(OrderFilterTest, BodyKeepsOnlyWhatFilters) {
  OrderFilter onlyName;
  onlyName.name = QStringLiteral("Mesa");
  EXPECT_EQ(Json(onlyName.toMap()), parse(R"({"name": "Mesa", "sort_by": "alphabetical"})"));

  OrderFilter emptyList;
  // A name that is set but empty is dropped like one never set. The empty category list below is
  // treated differently and is sent as [].
  emptyList.name = QString();
  emptyList.categoryIds = std::vector<qint64>{};
  EXPECT_EQ(Json(emptyList.toMap()), parse(R"({"category_ids": [], "sort_by": "alphabetical"})"));

  OrderFilter full;
  full.dateIni = QStringLiteral("01/05/2024 09:00:00");
  full.dateEnd = QStringLiteral("01/05/2024 23:59:59");
  full.paymentIds = std::vector<qint64>{2, 3};
  // Clients are handed over as whole records; the body carries just their uuids.
  full.setClients(std::vector<Client>{Client::fromMap(parse(R"({"uuid": "u1"})")),
                                      Client::fromMap(parse(R"({"uuid": "u2"})"))});
  full.attendantIds = std::vector<qint64>{8};
  full.sortBy = OrderSortType::createdAtDesc;
  const JsonObject body = full.toMap();
  std::vector<std::string> keys;
  for (const auto& e : body) keys.emplace_back(e.key());
  // The order of the keys is fixed by toMap and not by the order of the assignments: sort_by comes
  // before attendant_ids although the attendants were set first.
  EXPECT_EQ(keys, (std::vector<std::string>{"date_ini", "date_end", "payment_ids", "client_ids",
                                            "sort_by", "attendant_ids"}));
  // 09:00 is sent as 12:00 on the same day, a shift of three hours.
  EXPECT_EQ(body.at("date_ini"), Json("2024-05-01 12:00:00"));
  EXPECT_EQ(body.at("client_ids"), parse(R"(["u1", "u2"])"));
}

TEST(OrderFilterTest, IsEmptyCountsEveryFilterButTheSort) {
  OrderFilter filter;
  filter.sortBy = OrderSortType::tablesFirst;
  EXPECT_TRUE(filter.isEmpty());
  filter.name = QString();
  // An empty list counts as no filter here, although toMap still sends it as []. The two methods
  // answer different questions, so a change to one must not be copied into the other.
  filter.categoryIds = std::vector<qint64>{};
  EXPECT_TRUE(filter.isEmpty());
  filter.categoryIds = std::vector<qint64>{1};
  EXPECT_FALSE(filter.isEmpty());
  OrderFilter attendants;
  attendants.attendantIds = std::vector<qint64>{4};
  EXPECT_FALSE(attendants.isEmpty());
  OrderFilter period;
  // Sets both ends to the current day, from 00:00:00 to 23:59:59.
  period.setDateInMonth();
  EXPECT_FALSE(period.isEmpty());
  EXPECT_EQ(*period.dateIni, Utils::currentDate(QStringLiteral("dd/MM/yyyy")) + " 00:00:00");
  EXPECT_EQ(*period.dateEnd, Utils::currentDate(QStringLiteral("dd/MM/yyyy")) + " 23:59:59");
}

TEST(OrderFilterTest, StoredSortTextIsReadByExactName) {
  struct Case {
    const char* name;
    std::optional<QString> stored;
    OrderSortType sort;
    // True for each stored text, valid or not; false when nothing was stored, so that merely
    // loading creates no entry.
    bool writeBack;
    // Tells a text that matches no enumerator from a valid one. The fallback sort alone can't show
    // this, because "alphabetical" may also have been stored.
    bool unknown;
  };
  // The match is exact: "closeDateDesc" is found, but "CloseDateDesc" gives the alphabetical sort
  // with both flags set. An empty text is handled the same way as that unknown name.
  const Case cases[] = {
      {"nothing stored", std::nullopt, OrderSortType::alphabetical, false, false},
      {"a member's name", QStringLiteral("closeDateDesc"), OrderSortType::closeDateDesc, true,
       false},
      {"capital first letter is no name", QStringLiteral("CloseDateDesc"),
       OrderSortType::alphabetical, true, true},
      {"empty text", QString(), OrderSortType::alphabetical, true, true},
      {"alphabetical itself", QStringLiteral("alphabetical"), OrderSortType::alphabetical, true,
       false},
  };
  for (const Case& c : cases) {
    const OrderFilter::StoredSort r = OrderFilter::resolveStoredSort(c.stored);
    EXPECT_EQ(r.sort, c.sort) << c.name;
    EXPECT_EQ(r.writeBack, c.writeBack) << c.name;
    EXPECT_EQ(r.unknown, c.unknown) << c.name;
    // The constructor must choose the same sort as resolveStoredSort for the same text.
    EXPECT_EQ(OrderFilter(c.stored).sortBy, c.sort) << c.name;
  }
}

TEST(OrderFilterTest, SortOrderSurvivesInThePreferences) {
  // Declared first so that it is destroyed last, after the store and the logger that work with
  // paths inside it.
  testing_support::TempDir dir;
  PreferencesStore::Options options;
  options.filePath = dir.filePath(QStringLiteral("prefs.json"));
  PreferencesStore store(options);
  ErrorLogger logger(dir.path());
  using filter_preferences::loadOrderFilter;

  EXPECT_EQ(loadOrderFilter(store, &logger).sortBy, OrderSortType::alphabetical);
  EXPECT_FALSE(store.containsKey(QStringLiteral("orderSortType")))
      << "nothing stored, nothing written";

  store.setString(QStringLiteral("orderSortType"), QStringLiteral("closeDateDesc"));
  EXPECT_EQ(loadOrderFilter(store, &logger).sortBy, OrderSortType::closeDateDesc);
  EXPECT_EQ(store.getString(QStringLiteral("orderSortType")), QStringLiteral("closeDateDesc"));

  // Reads the log file again at each call, so the checks before and after the unknown text see its
  // current content.
  const auto logText = [&] {
    return QString::fromUtf8(
        testing_support::readFile(dir.filePath(QString::fromLatin1(ErrorLogger::kFileName))));
  };
  // Has to come before the unknown text is stored: it shows that loading a valid name logs
  // nothing.
  EXPECT_FALSE(logText().contains(QStringLiteral("orderSortType")));
  store.setString(QStringLiteral("orderSortType"), QStringLiteral("CloseDateDesc"));
  EXPECT_EQ(loadOrderFilter(store, &logger).sortBy, OrderSortType::alphabetical);
  // The unknown text has been replaced in the store by the name of the fallback.
  EXPECT_EQ(store.getString(QStringLiteral("orderSortType")), QStringLiteral("alphabetical"));
  // One entry exactly, with the rejected text as it was stored. The log is printed on failure.
  EXPECT_EQ(logText().count(QStringLiteral("  valor: CloseDateDesc\n")), 1)
      << logText().toStdString();

  OrderFilter changed;
  changed.sortBy = OrderSortType::tablesFirst;
  filter_preferences::saveOrderSort(store, changed);
  // The logger may be left out.
  EXPECT_EQ(loadOrderFilter(store).sortBy, OrderSortType::tablesFirst);
  // Read back from the file, as the next start would.
  PreferencesStore reopened(options);
  // The first store is still open here, so saving must already have reached the file without
  // waiting for its destructor.
  EXPECT_EQ(loadOrderFilter(reopened).sortBy, OrderSortType::tablesFirst);
}

// A new report filter covers the first day of the current month up to the end of today.
TEST(ReportFiltersTest, DefaultsAndBody) {
  ReportFilters filters;
  EXPECT_EQ(filters.startDate, Utils::getFirstDayOfMonth() + " 00:00:00");
  EXPECT_EQ(filters.endDate, Utils::currentDate(QStringLiteral("dd/MM/yyyy")) + " 23:59:59");

  filters.startDate = QStringLiteral("01/05/2024 00:00:00");
  filters.endDate = QStringLiteral("31/05/2024 23:59:59");
  std::vector<std::string> keys;
  const JsonObject plain = filters.toMap();
  for (const auto& e : plain) keys.emplace_back(e.key());
  // The two flags are sent even when nobody set them; the other filters appear once they hold
  // something.
  EXPECT_EQ(keys, (std::vector<std::string>{"start_date", "end_date", "only_opened_orders",
                                            "considers_item_date"}));
  // Midnight becomes 03:00 of the same day.
  EXPECT_EQ(plain.at("start_date"), Json("2024-05-01 03:00:00"));

  filters.status = OrderStatusEnum::canceled;
  filters.origin = OrderOriginEnum::online_menu;
  filters.categories = {Category::fromMap(parse(R"({"id": 4})")),
                        Category::fromMap(parse(R"({"id": 6})"))};
  filters.setEmployees(std::vector<User>{User::fromMap(parse(R"({"id": 8})"))});
  const JsonObject body = filters.toMap();
  // The vector is used a second time; without clearing, the new keys would follow the four from
  // above.
  keys.clear();
  for (const auto& e : body) keys.emplace_back(e.key());
  // The optional keys take fixed places among the others: status goes before only_opened_orders
  // and is not appended at the end.
  EXPECT_EQ(keys, (std::vector<std::string>{"start_date", "end_date", "status",
                                            "only_opened_orders", "origin", "attendant_ids",
                                            "considers_item_date", "categories"}));
  EXPECT_EQ(body.at("status"), Json("canceled"));
  EXPECT_EQ(body.at("origin"), Json("online_menu"));
  EXPECT_EQ(body.at("categories"), parse("[4, 6]"));
  EXPECT_EQ(body.at("attendant_ids"), parse("[8]"));
}

// Choosing clients or employees in a filter sends their ids in the order
// chosen; clearing the choice drops the key, and an empty choice sends an
// empty list. The order filter and the report filter behave alike.
TEST(FilterChoicesTest, ChosenRecordsAreSentAsTheirIds) {
  using Clients = std::optional<std::vector<Client>>;
  using Employees = std::optional<std::vector<User>>;
  const auto client = [](const char* uuid) {
    JsonObject map;
    map["uuid"] = uuid;
    return Client::fromMap(Json(map));
  };
  const auto employee = [](qint64 id) {
    JsonObject map;
    map["id"] = id;
    return User::fromMap(Json(map));
  };
  struct Case {
    const char* name;
    // Each step is one call of the setter. No value clears the choice, while an empty vector is a
    // choice of nothing.
    std::vector<Clients> clientSteps;  // applied in turn
    std::vector<Employees> employeeSteps;
    const char* clientIds;  // null: key absent
    const char* attendantIds;
  };
  // The lists are wrapped in Clients and Employees explicitly. A bare {} as a step would be an
  // optional without a value, which means "cleared" and not "an empty choice".
  const Case cases[] = {
      {"nothing chosen", {}, {}, nullptr, nullptr},
      {"two, in the order chosen",
       {Clients{std::vector<Client>{client("u9"), client("u2")}}},
       {Employees{std::vector<User>{employee(12), employee(3)}}},
       R"(["u9","u2"])",
       "[12,3]"},
      {"chosen, then cleared",
       {Clients{std::vector<Client>{client("u1")}}, std::nullopt},
       {Employees{std::vector<User>{employee(5)}}, std::nullopt},
       nullptr,
       nullptr},
      {"an empty choice",
       {Clients{std::vector<Client>{}}},
       {Employees{std::vector<User>{}}},
       "[]",
       "[]"},
      {"chosen again replaces",
       {Clients{std::vector<Client>{client("u1")}}, Clients{std::vector<Client>{client("u7")}}},
       {Employees{std::vector<User>{employee(5)}}, Employees{std::vector<User>{employee(6)}}},
       R"(["u7"])",
       "[6]"},
  };
  // A failed ASSERT_TRUE returns from this lambda only, so the caller goes on with the next key.
  // That return is also why the lambda yields no value.
  const auto expectKey = [](const JsonObject& body, const char* key, const char* expected,
                            const char* name) {
    if (!expected) {
      EXPECT_FALSE(body.contains(key)) << name << ": " << key;
      return;
    }
    // Must come before the read below, which needs the key to be there.
    ASSERT_TRUE(body.contains(key)) << name << ": " << key;
    EXPECT_EQ(body.at(key), parse(expected)) << name << ": " << key;
  };
  for (const Case& c : cases) {
    OrderFilter orders;
    ReportFilters reports;
    for (const Clients& step : c.clientSteps) {
      orders.setClients(step);
      reports.setClients(step);
    }
    // Employees are applied to the report filter alone, so attendant_ids is checked in its body
    // only.
    for (const Employees& step : c.employeeSteps) reports.setEmployees(step);
    expectKey(orders.toMap(), "client_ids", c.clientIds, c.name);
    expectKey(reports.toMap(), "client_ids", c.clientIds, c.name);
    expectKey(reports.toMap(), "attendant_ids", c.attendantIds, c.name);
    // The getter keeps the same distinction as the body: an empty choice has a value, while
    // choosing employee 5 and then clearing leaves none.
    EXPECT_EQ(reports.employees().has_value(), c.attendantIds != nullptr) << c.name;
  }
}

}  // namespace
