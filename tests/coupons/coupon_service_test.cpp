// CouponService against the stand-in: verbs and paths, the list's filters,
// writes refused without the permission or for a code in use, and the
// report of the seeded use log.
#include "coupons_support.h"

#include "service/api/coupon_service.h"

namespace coupons_test {
namespace {

using zunaro::ApiErrorKind;
using zunaro::CouponService;
using zunaro::Json;

// Adds nothing to the fixture; the derived name only groups these tests in a suite of their own.
class CouponServiceTest : public CouponFixture {};

TEST_F(CouponServiceTest, EachCallUsesItsVerbAndPath) {
  // The row goes straight into the store, so update, getById and remove have an id 12 to work on
  // without a create request first.
  server.store().insertRow(QStringLiteral("coupons"), QJsonObject{{"id", 12},
                                                                  {"company_id", 1},
                                                                  {"code", "DOZE"},
                                                                  {"benefit_type", "fixed"},
                                                                  {"benefit_value", 4}});
  // Each row keeps a function that makes the task, not the task itself: a QCoro task starts
  // running as soon as it is created, so a stored one would send its request before the loop had
  // cleared the log.
  struct Row {
    const char* name;
    std::function<QCoro::Task<bool>()> call;
    const char* method;
    const char* path;
    bool hasBody;
  };
  zunaro::Api& a = *api;
  const Json body = parsed(R"({"code":"DOZE","benefit_type":"fixed","benefit_value":5,
                                "min_order_value":5})");
  // The order matters: remove takes coupon 12 out of the store, so it has to follow the update and
  // getById rows that still need it.
  const std::vector<Row> rows = {
      {"list",
       [&a]() -> QCoro::Task<bool> {
         co_return (co_await CouponService::list(a, parsed(R"({"page":1})"))).ok();
       },
       "POST", "coupons/list", true},
      {"save",
       [&a]() -> QCoro::Task<bool> {
         co_return (co_await CouponService::save(
                        a, parsed(R"({"code":"NOVO","benefit_type":"free_shipping"})")))
             .ok();
       },
       "POST", "coupons", true},
      {"update",
       [&a, body]() -> QCoro::Task<bool> {
         co_return (co_await CouponService::update(a, body, 12)).ok();
       },
       "PUT", "coupons/12", true},
      {"getById",
       [&a]() -> QCoro::Task<bool> { co_return (co_await CouponService::getById(a, 12)).ok(); },
       "GET", "coupons/12", false},
      {"report",
       [&a]() -> QCoro::Task<bool> {
         co_return (co_await CouponService::report(a, parsed("{}"))).ok();
       },
       "POST", "coupons/report", true},
      {"remove",
       [&a]() -> QCoro::Task<bool> { co_return (co_await CouponService::remove(a, 12)).ok(); },
       "DELETE", "coupons/12", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.clearRequests();
    // A coroutine lambda reads its captures through the closure object, which must therefore
    // outlive the awaited call; here it sits in rows, which lasts for the whole loop.
    EXPECT_TRUE(drive(row.call()));
    // Exactly one request per call, and the test stops here otherwise, so lastRequest() is not
    // read from an empty log.
    ASSERT_EQ(server.requests().size(), 1);
    const standin::StandinRequest sent = server.lastRequest();
    EXPECT_EQ(sent.method, QByteArray(row.method));
    EXPECT_EQ(sent.path, QString::fromLatin1(row.path));
    EXPECT_EQ(!sent.body.isEmpty(), row.hasBody);
  }
  EXPECT_TRUE(storedCoupon(12).isEmpty());  // removed last
}

TEST_F(CouponServiceTest, ListFiltersByCodeAndStateAndPages) {
  addCoupons(50);
  auto page = drive(CouponService::list(*api, parsed(R"({"page":2,"per_page":45})")));
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page->rows.size(), 57 - 45);  // 7 seeded for company 1, 50 added
  // 57 coupons at 45 a page fill one page and leave 12 over, so the last page is 2.
  EXPECT_EQ(page->pagination.as_object().at("last_page").as_int64(), 2);

  // The filter matches part of a code and ignores case: the lowercase "bemv" finds BEMVINDO10.
  auto found = drive(CouponService::list(*api, parsed(R"({"page":1,"code":"bemv"})")));
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(codes(found->rows), QStringList{"BEMVINDO10"});

  // A page of 100 holds all 57 coupons, so a code missing from the answer was filtered out and not
  // pushed to a later page.
  auto off =
      drive(CouponService::list(*api, parsed(R"({"page":1,"per_page":100,"is_active":false})")));
  ASSERT_TRUE(off.ok());
  // This loop would also pass on an empty list; the PAUSADO check after it proves that there was
  // at least one row to look at.
  for (const zunaro::Coupon& coupon : off->rows)
    EXPECT_FALSE(coupon.isActive) << coupon.code.toStdString();
  EXPECT_TRUE(codes(off->rows).contains("PAUSADO"));
  EXPECT_FALSE(codes(off->rows).contains("OUTRA"));  // another company's
}

TEST_F(CouponServiceTest, WritesNeedThePermissionAndAFreeCode) {
  // DESC5 is already in use. This check has to run before the change of user, because it expects a
  // 422 and not the 403 that user 3 gets.
  auto taken = drive(CouponService::save(
      *api, parsed(R"({"code":"DESC5","benefit_type":"fixed","benefit_value":2})")));
  ASSERT_FALSE(taken.ok());
  EXPECT_EQ(taken.error().kind, ApiErrorKind::Refused);
  EXPECT_EQ(taken.error().code, 422);
  // The error keeps the server's reply body, so a caller can still reach the messages under
  // data.errors.
  EXPECT_TRUE(taken.error().body.as_object().at("data").as_object().contains("errors"));

  signIn(3);
  auto removed = drive(CouponService::remove(*api, 3));
  ASSERT_FALSE(removed.ok());
  EXPECT_EQ(removed.error().code, 403);
  // Coupon 3 is DESC5 itself, so the code sent here is not one taken by another coupon.
  auto updated = drive(CouponService::update(*api, parsed(R"({"code":"DESC5"})"), 3));
  ASSERT_FALSE(updated.ok());
  EXPECT_EQ(updated.error().code, 403);
  EXPECT_FALSE(storedCoupon(3).isEmpty());
}

TEST_F(CouponServiceTest, PutReplacesTheWholeCoupon) {
  auto updated = drive(CouponService::update(
      *api, parsed(R"({"code":"BEMVINDO10","benefit_type":"percent","benefit_value":10,
                       "first_purchase_only":false,"is_active":true})"),
      2));
  ASSERT_TRUE(updated.ok());
  // The request left out max_discount_value and usage_limit, and both must now be stored as null.
  // A key missing from the row would fail too, since Qt reports it as undefined and not as null.
  const QJsonObject row = storedCoupon(2);
  EXPECT_TRUE(row["max_discount_value"].isNull());
  EXPECT_TRUE(row["usage_limit"].isNull());
  EXPECT_EQ(row["usages_count"].toInteger(), 8);  // the server's count stays
}

TEST_F(CouponServiceTest, ReportCountsTheUseLogDeletedCouponsIncluded) {
  auto all = drive(CouponService::report(
      *api, parsed(R"({"date_ini":"2000-01-01 00:00:00","date_end":"2100-01-01 00:00:00"})")));
  ASSERT_TRUE(all.ok());
  EXPECT_EQ(all->totalUses, 10);  // company 1's uses only
  EXPECT_NEAR(all->totalDiscount, 79.25, 1e-9);
  ASSERT_EQ(all->items.size(), 4);
  EXPECT_EQ(all->items[0].code, QStringLiteral("BEMVINDO10"));
  // Uses are counted from the log entries: BEMVINDO10 has 4 here, although its stored usages_count
  // is 8.
  EXPECT_EQ(all->items[0].uses, 4);
  const auto deleted = std::find_if(all->items.begin(), all->items.end(),
                                    [](const auto& item) { return item.deleted; });
  // Must be an ASSERT, because the next check dereferences the iterator.
  ASSERT_NE(deleted, all->items.end());
  EXPECT_EQ(deleted->code, QStringLiteral("PASCOA15"));

  // A range without uses is a successful reply with no items, not an error.
  auto none = drive(CouponService::report(
      *api, parsed(R"({"date_ini":"2001-01-01 00:00:00","date_end":"2001-02-01 00:00:00"})")));
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->items.isEmpty());

  // A success without a report map is an empty report.
  server.setFault(
      QStringLiteral("POST coupons/report"),
      standin::StandinFault::error(200, QJsonObject{{"code", 200}, {"message", "OK"}}).once());
  // Despite its name, the error() fault carries status 200 here, so the reply counts as a success
  // that merely lacks its data.
  auto bare = drive(CouponService::report(*api, parsed("{}")));
  ASSERT_TRUE(bare.ok());
  EXPECT_TRUE(bare->items.isEmpty());
  EXPECT_EQ(bare->totalUses, 0);
}

TEST_F(CouponServiceTest, NothingIsSentBeforeTheClientIsReady) {
  // A second client on the same store and logger, not made ready as the fixture's own is. Its
  // calls return a NotSent error as a value, and the empty request log shows that nothing reached
  // the server.
  zunaro::Api idle(*store, *logger);
  server.clearRequests();
  auto reply = drive(CouponService::list(idle, parsed(R"({"page":1})")));
  EXPECT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().kind, ApiErrorKind::NotSent);
  auto removed = drive(CouponService::remove(idle, 1));
  EXPECT_EQ(removed.error().kind, ApiErrorKind::NotSent);
  EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
}  // namespace coupons_test
