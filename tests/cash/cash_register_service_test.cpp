// The till's calls against the stand-in: verbs, paths and bodies as
// received, the replies as read, the server's refusals.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include <functional>

#include "cash_api_fixture.h"
#include "models/cash_register_summary.h"
#include "service/api/cash_register_service.h"
#include "standin_fault.h"

namespace cash_test {
namespace {

using zunaro::ApiErrorKind;
using zunaro::CashRegisterService;

class CashRegisterServiceTest : public CashApiFixture {};

// Only the request is compared. Each lambda discards its reply, so a row does not depend on what
// the server answered.
TEST_F(CashRegisterServiceTest, EveryCallSendsItsVerbPathAndBody) {
  struct Row {
    const char* name;
    // The service calls return different result types; wrapping each in a Task<void> lets one
    // table hold them all.
    std::function<QCoro::Task<void>(zunaro::Api&)> call;
    const char* method;
    const char* path;
    const char* body;  // as sent; empty: none
  };
  const Row rows[] = {
      {"summary",
       [](zunaro::Api& a) -> QCoro::Task<void> { co_await CashRegisterService::summary(a); }, "GET",
       "cash-register/summary", ""},
      {"summary by id",
       [](zunaro::Api& a) -> QCoro::Task<void> {
         co_await CashRegisterService::summaryById(a, 12);
       },
       "GET", "cash-register/12/summary", ""},
      {"opening context",
       [](zunaro::Api& a) -> QCoro::Task<void> { co_await CashRegisterService::openingContext(a); },
       "GET", "cash-register/opening-context", ""},
      {"list",
       [](zunaro::Api& a) -> QCoro::Task<void> { co_await CashRegisterService::list(a, 3); },
       "POST", "cash-register/list", R"({"page":3,"per_page":45})"},
      {"open without notes",
       [](zunaro::Api& a) -> QCoro::Task<void> {
         // A null QString leaves the opening_notes key out altogether.
         co_await CashRegisterService::open(a, 150.5, QString());
       },
       "POST", "cash-register/open", R"({"opening_amount":1.505E2})"},
      {"close with blank notes",
       [](zunaro::Api& a) -> QCoro::Task<void> {
         // Notes made of whitespace count as none: they trim to nothing, so closing_notes is left
         // out. The zero amount is still sent.
         co_await CashRegisterService::close(a, 0, QStringLiteral("   \n "));
       },
       "POST", "cash-register/close", R"({"counted_amount":0E0})"},
      {"open with notes",
       [](zunaro::Api& a) -> QCoro::Task<void> {
         co_await CashRegisterService::open(a, 80, QStringLiteral("  Troco do dia  "));
       },
       "POST", "cash-register/open", R"({"opening_amount":8E1,"opening_notes":"Troco do dia"})"},
      {"close with notes",
       [](zunaro::Api& a) -> QCoro::Task<void> {
         co_await CashRegisterService::close(a, 312.4, QStringLiteral(" Sobrou troco "));
       },
       "POST", "cash-register/close",
       R"({"counted_amount":3.124E2,"closing_notes":"Sobrou troco"})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clearing for each row makes the size check below mean that this call sent exactly one
    // request, and that lastRequest() is that one.
    server.clearRequests();
    run(row.call(*api));
    ASSERT_EQ(server.requests().size(), 1);
    const standin::StandinRequest sent = server.lastRequest();
    EXPECT_EQ(sent.method, QByteArray(row.method));
    EXPECT_EQ(sent.fullPath, QStringLiteral("/api/v1/") + QLatin1String(row.path));
    // An empty expectation demands a body of no bytes, which a JSON comparison would not
    // establish.
    if (*row.body == '\0') {
      EXPECT_TRUE(sent.body.isEmpty()) << sent.body.constData();
    } else {
      // Compared as JSON: the number spelling is the encoder's.
      EXPECT_EQ(QJsonDocument::fromJson(sent.body), QJsonDocument::fromJson(row.body))
          << sent.body.constData();
    }
  }
}

// Follows one shift through its figures: 100 at opening, 20 in and 5 out leave 115, and 120
// counted gives a difference of 5.
TEST_F(CashRegisterServiceTest, AShiftIsOpenedSummedAndClosedIntoTheHistory) {
  const auto none = run(CashRegisterService::summary(*api));
  ASSERT_TRUE(none.ok()) << none.message().toStdString();
  // With no shift open the summary still succeeds; the null cash_register is what tells the caller
  // so.
  EXPECT_TRUE(none->as_object().at("cash_register").is_null());

  const auto opened = run(CashRegisterService::open(*api, 100, QString()));
  ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
  const zunaro::CashRegister shift = zunaro::CashRegister::fromMap(opened.value());
  EXPECT_DOUBLE_EQ(shift.openingAmount, 100);
  EXPECT_FALSE(shift.closedAt.has_value());
  ASSERT_TRUE(shift.openedBy.has_value());
  EXPECT_EQ(shift.openedBy->name, QStringLiteral("Ana Dona Lima"));

  // A second opening is refused while one is open.
  const auto again = run(CashRegisterService::open(*api, 10, QString()));
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error().httpStatus, 409);

  cash->addMovement(1, 20, 5);
  const auto open = run(CashRegisterService::summary(*api));
  ASSERT_TRUE(open.ok());
  const zunaro::CashRegisterSummary summary =
      zunaro::CashRegisterSummary::fromMap(open->as_object().at("summary"));
  EXPECT_DOUBLE_EQ(summary.openingAmount, 100);
  EXPECT_DOUBLE_EQ(summary.deposits, 20);
  EXPECT_DOUBLE_EQ(summary.withdrawals, 5);
  // 100 + 20 - 5 = 115. Cash sales are added from the reply itself, so the check holds whatever
  // amount they have.
  EXPECT_DOUBLE_EQ(summary.openAmount, 115 + summary.cashSales);

  const auto closed = run(CashRegisterService::close(*api, 120, QStringLiteral("ok")));
  ASSERT_TRUE(closed.ok()) << closed.message().toStdString();
  const zunaro::CashRegister done = zunaro::CashRegister::fromMap(closed.value());
  ASSERT_TRUE(done.difference.has_value());
  // 120 counted against 115 expected: a surplus comes out positive. This figure leaves no room for
  // cash sales in the shift.
  EXPECT_DOUBLE_EQ(*done.difference, 5);
  EXPECT_EQ(done.closingNotes.value_or(QString()), QStringLiteral("ok"));

  const auto page = run(CashRegisterService::list(*api, 1));
  ASSERT_TRUE(page.ok());
  ASSERT_EQ(page->rows.size(), 45);
  // The shift just closed heads the first page, so the history runs from the newest down.
  EXPECT_EQ(page->rows.front().id, done.id);
  const auto detail = run(CashRegisterService::summaryById(*api, done.id));
  ASSERT_TRUE(detail.ok());
  EXPECT_EQ(zunaro::CashRegister::fromMap(detail->as_object().at("cash_register")).id, done.id);
}

// 45 rows and then 15 make 60 shifts, which at 45 a page need two pages.
TEST_F(CashRegisterServiceTest, TheHistoryPagesThroughTheSeededShifts) {
  const auto first = run(CashRegisterService::list(*api, 1));
  const auto second = run(CashRegisterService::list(*api, 2));
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(first->rows.size(), 45);
  EXPECT_EQ(second->rows.size(), 15);
  // The comparison is strict, so a shift repeated across the page boundary would fail here.
  EXPECT_GT(first->rows.back().openedAt, second->rows.front().openedAt);
  EXPECT_EQ(second->pagination.as_object().at("last_page").to_number<int>(), 2);
}

TEST_F(CashRegisterServiceTest, FailuresComeBackAsReplies) {
  // A waiter without the till's permission is refused.
  signInAs(3);
  const auto refused = run(CashRegisterService::summary(*api));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().httpStatus, 403);
  // Goes back to the first user; otherwise the later calls would still be made as the waiter and
  // could be refused for that reason.
  signInAs(1);

  // A close whose reply never comes is a transport failure with a message.
  server.setFault(QStringLiteral("POST cash-register/close"), standin::StandinFault::drop());
  const auto dropped = run(CashRegisterService::close(*api, 10, QString()));
  ASSERT_FALSE(dropped.ok());
  // Refused stands for an answer from the server. With no reply the caller must see another kind,
  // since it cannot know whether the close took effect.
  EXPECT_NE(dropped.error().kind, ApiErrorKind::Refused);
  EXPECT_FALSE(dropped.message().isEmpty());

  // An unknown shift is the server's 404.
  const auto unknown = run(CashRegisterService::summaryById(*api, 999999));
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error().httpStatus, 404);
}

TEST_F(CashRegisterServiceTest, WithTheSwitchOnSalesNeedAnOpenShift) {
  cash->setRequireOpenShift(true);
  zunaro::JsonObject body;
  body["order_id"] = "9b1c0d3e-0000-4000-8000-000000000101";
  body["value"] = 5.0;
  body["payment_method_id"] = 1;
  body["local_id"] = "3f1e6a52-0000-4000-8000-00000000cc01";
  const auto refused = run(api->post(QStringLiteral("payments/"), zunaro::Json(body)));
  EXPECT_EQ(refused.httpStatus, 422);
  cash->openShift(1, 50);
  // A new local_id makes this a payment of its own, so the outcome does not hang on how a repeated
  // id is treated.
  body["local_id"] = "3f1e6a52-0000-4000-8000-00000000cc02";
  const auto taken = run(api->post(QStringLiteral("payments/"), zunaro::Json(body)));
  EXPECT_TRUE(taken.isSuccess()) << taken.message().toStdString();
  // The payment made now is in the open shift's figures.
  const auto summary = run(CashRegisterService::summary(*api));
  ASSERT_TRUE(summary.ok());
  const auto figures = zunaro::CashRegisterSummary::fromMap(summary->as_object().at("summary"));
  // One method with a total of 5, not 10, shows that the refused attempt left nothing in the
  // figures.
  ASSERT_EQ(figures.paymentMethods.size(), 1u);
  EXPECT_DOUBLE_EQ(figures.paymentMethods.front().total, 5.0);
}

}  // namespace
}  // namespace cash_test
