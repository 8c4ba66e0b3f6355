/*
 * Feeds unexpected JSON into the fromMap readers of the settings, company, user, coupon and
 * maintenance records. Each record type becomes a RecordCase, a name, a list of keys and a
 * function to run on a map, and the list goes to expectNoneThrows in one call. Types that also
 * have toMap get their keys from it and must read back stably; the others come with keys written
 * out by hand. A second test pins the exact fallback values for one User.
 */
#include "settings_records_fixtures.h"

#include "main/app_scope.h"
#include "models/auto_print_rule.h"
#include "models/company.h"
#include "models/coupon.h"
#include "models/coupon_report.h"
#include "models/faq.h"
#include "models/maintenance_info.h"
#include "models/neighborhood_delivery_price.h"
#include "models/permission_group.h"
#include "models/user.h"
#include "models/version.h"
#include "utils/logging/error_logger.h"

#include "bad_input_cases.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zunaro;
using namespace settings_records_test;
using namespace bad_input_cases;

template <class T>
std::vector<std::string> storedKeys() {
  // The keys come from a default-constructed record, so a key added to toMap is covered here
  // without editing the test. A key that only fromMap knows is not.
  return keysOf(T().toMap());
}

template <class T>
RecordCase storedSetting(const char* name) {
  return {name, storedKeys<T>(), [](const Json& m) {
            // The first pass turns odd input into a valid stored form, and the second must leave
            // that form unchanged. Comparing with m itself would fail, because fallbacks replace
            // values: an id of [1] is stored as 0, and 0 then stays 0.
            const Json once = T::fromMap(m).toMap();
            expectSameStored(T::fromMap(once).toMap(), once, "read back");
          }};
}

TEST(SettingsRecordsBadInput, EveryKeyWithEveryKindOfValueNeverThrows) {
  AppScope scope;
  testing_support::TempDir dir;
  scope.set<ErrorLogger>(std::make_unique<ErrorLogger>(dir.path()));

  const std::vector<RecordCase> records = {
      storedSetting<Printer>("Printer"),
      storedSetting<AutoPrintRule>("AutoPrintRule"),
      storedSetting<OnlineOrderType>("OnlineOrderType"),
      storedSetting<Configuration>("Configuration"),
      storedSetting<CompanyBusinessHour>("CompanyBusinessHour"),
      storedSetting<NeighborhoodDeliveryPrice>("NeighborhoodDeliveryPrice"),
      storedSetting<Company>("Company"),
      storedSetting<UserPreferences>("UserPreferences"),
      storedSetting<UserPermissionForUser>("UserPermissionForUser"),
      storedSetting<User>("User"),
      storedSetting<Version>("Version"),
      readOnly<Permissions>("Permissions", {"id", "title", "description", "alias", "language",
                                            "permission_group", "user_permission_for_user"}),
      readOnly<PermissionGroup>("PermissionGroup",
                                {"id", "description", "language", "permissions"}),
      readOnly<Coupon>("Coupon",
                       {"id", "code", "benefit_type", "benefit_value", "max_discount_value",
                        "min_order_value", "first_purchase_only", "starts_at", "ends_at",
                        "usage_limit", "usage_limit_per_client", "is_active", "usages_count"}),
      readOnly<CouponReport>("CouponReport", {"items", "total_uses", "total_discount"}),
      readOnly<Faq>("Faq", {"id", "question", "answer", "youtube_link"}),
      readOnly<MaintenanceInfo>(
          "MaintenanceInfo",
          {"title", "description", "timeStart", "time_start", "timeToFinish", "time_to_finish"}),
  };
  expectNoneThrows(records, JsonObject{{"id", "x"}, {"printer_type", "bluetooth"}});
}

TEST(SettingsRecordsBadInput, WrongKindsReadAsTheReadersFallBacks) {
  // Numbers and switches of the wrong kind fall back; texts take the value's
  // text form, as the readers do.
  const Json map = parseJson(std::string_view(R"({
    "id": [1], "status": {"a": 1}, "name": ["Ana"], "photo": {"x": 1}, "company": "acme",
    "preferences": 5, "permissions": "all", "created_at": 20240501, "deleted_at": true
  })"))
                       .value();
  const User u = User::fromMap(map);
  EXPECT_EQ(u.id, 0);
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(u.name, R"(["Ana"])");
  EXPECT_EQ(u.photo, QStringLiteral(R"({"x":1})"));
  // A text where a map belongs gives a whole default Company, nested configuration included.
  EXPECT_EQ(u.company.id, 0);
  EXPECT_TRUE(u.company.configuration.showPermanenceTime);
  EXPECT_TRUE(u.permissions.isEmpty());
  EXPECT_FALSE(u.deletedAt.has_value());
  // A bare number is not taken as a date, so createdAt becomes the current time; the 5 seconds
  // allow for a slow run.
  EXPECT_LE(qAbs(u.createdAt.secsTo(QDateTime::currentDateTime())), 5);
}

}  // namespace
