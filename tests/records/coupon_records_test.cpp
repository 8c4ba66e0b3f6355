/*
 * Covers coupons, the coupon report, FAQ entries, app versions and maintenance notices. Coupons,
 * reports, FAQ entries and notices are read with fromMap and turned into JSON by the view
 * functions below, so they can be compared with the fixture's expected objects; versions use their
 * own toMap. Separate tests check the values derived from the records: a coupon's status at a
 * given time, its payload, and the text forms of dates and notices.
 */
#include "settings_records_fixtures.h"

#include "models/coupon.h"
#include "models/coupon_report.h"
#include "models/faq.h"
#include "models/maintenance_info.h"
#include "models/record_fields.h"
#include "models/version.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using namespace settings_records_test;
using record_fields::dateJson;
using record_fields::doubleJson;
using record_fields::intJson;
using record_fields::textJson;

// The coupon's own output, toPayload(), leaves out null members. This view keeps them as explicit
// nulls, so a fixture can state that a value is unset.
Json viewCoupon(const Coupon& c) {
  JsonObject m;
  m["id"] = c.id;
  m["code"] = textJson(c.code);
  m["benefit_type"] = jsonString(toWire(c.benefitType));
  m["benefit_value"] = doubleJson(c.benefitValue);
  m["max_discount_value"] = doubleJson(c.maxDiscountValue);
  m["min_order_value"] = doubleJson(c.minOrderValue);
  m["first_purchase_only"] = c.firstPurchaseOnly;
  m["starts_at"] = dateJson(c.startsAt);
  m["ends_at"] = dateJson(c.endsAt);
  m["usage_limit"] = intJson(c.usageLimit);
  m["usage_limit_per_client"] = intJson(c.usageLimitPerClient);
  m["is_active"] = c.isActive;
  m["usages_count"] = c.usagesCount;
  return m;
}

// Totals are copied from the report's own members and not summed from the items, so a fixture sees
// exactly what the reader stored.
Json viewReport(const CouponReport& r) {
  JsonObject m;
  JsonArray items;
  for (const CouponReportItem& i : r.items) {
    JsonObject item;
    item["code"] = textJson(i.code);
    item["deleted"] = i.deleted;
    item["benefit_type"] = jsonString(toWire(i.benefitType));
    item["uses"] = i.uses;
    item["total_discount"] = i.totalDiscount;
    items.push_back(std::move(item));
  }
  m["items"] = std::move(items);
  m["total_uses"] = r.totalUses;
  m["total_discount"] = r.totalDiscount;
  return m;
}

Json viewFaq(const Faq& f) {
  JsonObject m;
  m["id"] = f.id;
  m["question"] = textJson(f.question);
  m["answer"] = textJson(f.answer);
  m["youtube_link"] = textJson(f.youtubeLink);
  return m;
}

// The two time keys are in camel case, unlike those of the other views here, and have to match the
// fixture's spelling.
Json viewMaintenance(const MaintenanceInfo& i) {
  JsonObject m;
  m["title"] = textJson(i.title);
  m["description"] = textJson(i.description);
  m["timeStart"] = textJson(i.timeStart);
  m["timeToFinish"] = textJson(i.timeToFinish);
  return m;
}

class CouponRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = loadFixture(QStringLiteral("coupon.json"));
    ASSERT_TRUE(fixture_.is_object());
  }
  Json fixture_;
};

TEST_F(CouponRecords, FromMap) {
  for (const Json& c : fixture_.at("cases").as_array()) {
    expectSubset(viewCoupon(Coupon::fromMap(c.at("input"))), c.at("expected"), caseName(c));
  }
}

TEST_F(CouponRecords, StatusAtAFixedTime) {
  // Dereferenced without a check, so the fixture's "now" must hold a readable date.
  const QDateTime now = *Convert::toDateTimeOrNull(fixture_.at("now"));
  // Handing status() a clock fixes the moment it compares against, so the scheduled and expired
  // cases give the same answer on whatever day the test runs.
  const Clock clock = [now] { return now.toLocalTime(); };
  for (const Json& c : fixture_.at("status").as_array()) {
    // The fixture stores the bare member name, so "active" is compared as
    // "CouponStatusEnum.active".
    EXPECT_EQ(toString(Coupon::fromMap(c.at("input")).status(clock)),
              "CouponStatusEnum." + str(c.at("expected")))
        << caseName(c);
  }
}

TEST_F(CouponRecords, PayloadLeavesOutNullsAndKeepsOrder) {
  for (const Json& c : fixture_.at("payload").as_array()) {
    // Compared as written text, which makes the order of the keys part of the check.
    EXPECT_EQ(writeJson(Coupon::fromMap(c.at("input")).toPayload()), writeJson(c.at("expected")))
        << caseName(c);
  }
}

TEST_F(CouponRecords, NewCouponIsAnActivePercentCoupon) {
  const Coupon c;
  // No clock is needed: a new coupon has no start or end date, so the real time cannot change its
  // status.
  EXPECT_EQ(c.status(), CouponStatusEnum::active);
  // The empty code is sent because it is text and not null, whereas the unset limits, dates and
  // benefit value are missing.
  EXPECT_EQ(writeJson(c.toPayload()),
            R"({"code":"","benefit_type":"percent","first_purchase_only":false,"is_active":true})");
  // 21:30 local time becomes 00:30 on the next day, so the expected text holds only where local
  // time is three hours behind UTC.
  EXPECT_EQ(Coupon::formatDateForApi(QDateTime(QDate(2024, 5, 1), QTime(21, 30))),
            "2024-05-02 00:30:00");
}

TEST_F(CouponRecords, ReportAndFaq) {
  for (const Json& c : fixture_.at("report").as_array()) {
    expectSubset(viewReport(CouponReport::fromMap(c.at("input"))), c.at("expected"), caseName(c));
  }
  for (const Json& c : fixture_.at("faq").as_array()) {
    expectSubset(viewFaq(Faq::fromMap(c.at("input"))), c.at("expected"), caseName(c));
  }
}

TEST(VersionRecord, FixtureCases) {
  const Json fixture = loadFixture(QStringLiteral("version.json"));
  ASSERT_TRUE(fixture.is_object());
  runRecordCases<Version>(fixture);
  expectSubset(Version().toMap(), fixture.at("constructor"), "constructor");
}

TEST(VersionRecord, CopyKeepsEverything) {
  Version v;
  v.id = 9;
  v.version = QStringLiteral("1.2.3");
  v.isSilent = true;
  v.mandatory = true;
  // copy() returns an optional, so its presence is asserted before the members are read.
  const std::optional<Version> copy = v.copy();
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->id, 9);
  EXPECT_EQ(copy->version, "1.2.3");
  EXPECT_TRUE(copy->isSilent);
  EXPECT_TRUE(copy->mandatory);
  EXPECT_EQ(copy->createdAt, v.createdAt);
}

TEST(MaintenanceInfoRecord, FixtureCases) {
  const Json fixture = loadFixture(QStringLiteral("maintenance_info.json"));
  ASSERT_TRUE(fixture.is_object());
  for (const Json& c : fixture.at("cases").as_array()) {
    const MaintenanceInfo info = MaintenanceInfo::fromMap(c.at("input"));
    expectSubset(viewMaintenance(info), c.at("expected"), caseName(c));
    // textJson turns a missing end time into null, which lets the fixture list notices without
    // one.
    EXPECT_EQ(writeJson(textJson(info.formattedEndTime())), writeJson(c.at("endTime")))
        << caseName(c);
  }
}

TEST(MaintenanceInfoRecord, TextForm) {
  // An unset time prints as the word null, while an empty title or description prints as nothing
  // after its colon.
  const MaintenanceInfo info(QStringLiteral("T"), QStringLiteral("D"), std::nullopt,
                             QStringLiteral("2024-05-01 13:30:00"));
  EXPECT_EQ(info.toString(),
            "MaintenanceInfo(title: T, description: D, timeStart: null, "
            "timeToFinish: 2024-05-01 13:30:00)");
  EXPECT_EQ(MaintenanceInfo().toString(),
            "MaintenanceInfo(title: , description: , timeStart: null, timeToFinish: null)");
}

}  // namespace
