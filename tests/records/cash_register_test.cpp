/*
 * Checks how cash register records are read from JSON maps: the summary with its derived totals,
 * the register with its opener and closer, and the deposits, withdrawals and fund. The recurring
 * rule is that an absent key is derived, defaulted or left empty, while a present value is used
 * even when it is zero or unreadable. Later summary figures build on earlier ones, so one stored
 * total changes those after it.
 */
#include "settings_records_fixtures.h"

#include "models/cash_register.h"
#include "models/cash_register_summary.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using settings_records_test::parse;

TEST(CashRegisterSummaryTest, DerivedFiguresWhenAbsent) {
  const auto s = CashRegisterSummary::fromMap(parse(R"({"cash_sales": 100, "other_sales": 50,
      "client_tax_charged": 5, "company_absorbed_tax": 3, "product_cost": 40,
      "online_fees": {"gateway_fee": 2, "platform_fee": 1}})"));
  EXPECT_EQ(s.totalPaid, 150.0);
  EXPECT_EQ(s.totalReceived, 155.0);
  EXPECT_EQ(s.onlineFees.total, 3.0);
  // Received 155, less 3 of absorbed tax and 3 of online fees, is 149; taking off the product cost
  // of 40 leaves the 109 below.
  EXPECT_EQ(s.netRevenue, 149.0);
  EXPECT_EQ(s.realNetRevenue, 109.0);
}

TEST(CashRegisterSummaryTest, PresentValueWinsEvenZero) {
  const auto s = CashRegisterSummary::fromMap(parse(R"({"cash_sales": 100, "other_sales": 50,
      "client_tax_charged": 5, "total_paid": 0})"));
  EXPECT_EQ(s.totalPaid, 0.0);
  // The stored zero also feeds the next figure: 0 + 5 of client tax, not 150 + 5.
  EXPECT_EQ(s.totalReceived, 5.0);
  const auto text =
      CashRegisterSummary::fromMap(parse(R"({"cash_sales": 10, "net_revenue": "x"})"));
  EXPECT_EQ(text.netRevenue, 0.0) << "a present text wins and reads as 0";
  EXPECT_EQ(text.realNetRevenue, 0.0);
}

TEST(CashRegisterSummaryTest, Parts) {
  const auto s = CashRegisterSummary::fromMap(parse(R"({"online_fees": {"total": 4},
      "prepaid": {"deposits": 30, "deposits_count": 2, "consumed": 12},
      "closing_adjustment": {"type": "surplus", "amount": 2.5},
      "fees": {"service_fee": 9, "delivery_fee": 8, "couvert": 7, "discount": 6},
      "credit": {"total": 40, "pending": 10, "count": 3},
      "payment_methods": [{"name": "Dinheiro", "type": "cash", "count": 2, "total": 100},
                          "skip", {"name": "Pix", "type": "pix", "count": 3, "total": 50}],
      "cash_sales": 100, "other_sales": 50})"));
  EXPECT_EQ(s.onlineFees.gatewayFee, 0.0);
  EXPECT_EQ(s.onlineFees.platformFee, 0.0);
  EXPECT_EQ(s.onlineFees.total, 4.0);
  // Without a net figure in the map the deposits stand as they are; the 12 consumed is not
  // subtracted.
  EXPECT_EQ(s.prepaid.depositsNet, 30.0);
  EXPECT_EQ(s.prepaid.depositsCount, 2);
  ASSERT_TRUE(s.closingAdjustment.has_value());
  EXPECT_TRUE(s.closingAdjustment->isSurplus());
  EXPECT_EQ(s.fees.couvert, 7.0);
  EXPECT_EQ(s.credit.count, 3);
  ASSERT_EQ(s.paymentMethods.size(), 2u);
  // The text entry in the list is skipped, and orders are the counts of the methods, 2 + 3. The
  // credit count of 3 is not added. The average is then 150 / 5 = 30.
  EXPECT_EQ(s.totalOrders(), 5);
  EXPECT_EQ(s.averageTicket(), 30.0);
  // No orders gives 0 instead of a division by zero.
  EXPECT_EQ(CashRegisterSummary::fromMap(parse("{}")).averageTicket(), 0.0);
  EXPECT_FALSE(
      CashRegisterSummaryClosingAdjustment::fromMap(parse(R"({"type": "SURPLUS"})")).isSurplus());
}

TEST(CashRegisterTest, OpenerFromTheFirstKeyPresent) {
  const auto numberFirst =
      CashRegister::fromMap(parse(R"({"opened_by": 5, "openedBy": {"id": 1, "name": "Ana"}})"));
  // The number under "opened_by" is not null, so it settles the choice and yields no opener, even
  // though "openedBy" holds a usable map. A null is passed over and the next key is tried.
  EXPECT_FALSE(numberFirst.openedBy.has_value());
  const auto nullFirst =
      CashRegister::fromMap(parse(R"({"opened_by": null, "openedBy": {"id": 1, "name": "Ana"}})"));
  ASSERT_TRUE(nullFirst.openedBy.has_value());
  EXPECT_EQ(nullFirst.openedBy->name, QStringLiteral("Ana"));
  const auto third =
      CashRegister::fromMap(parse(R"({"closed_by_user": {"id": 2, "name": "Bia"}})"));
  ASSERT_TRUE(third.closedBy.has_value());
  EXPECT_EQ(third.closedBy->id, 2);
  EXPECT_FALSE(third.openedBy.has_value());
}

TEST(CashRegisterTest, OptionalAmounts) {
  const auto r = CashRegister::fromMap(parse(R"({"counted_amount": "abc", "difference": -2.5})"));
  ASSERT_TRUE(r.countedAmount.has_value());
  // Unreadable text still counts as a value and reads as 0, whereas a missing key leaves the
  // optional empty. Callers can thus tell "not counted" from "counted as nothing".
  EXPECT_EQ(*r.countedAmount, 0.0);
  EXPECT_FALSE(r.expectedAmount.has_value());
  EXPECT_EQ(r.difference, -2.5);
  EXPECT_FALSE(r.closedAt.has_value());
  const auto context = CashRegisterOpeningContext::fromMap(parse(R"({"suggested_amount": 100})"));
  EXPECT_FALSE(context.lastClosingAmount.has_value());
}

TEST(CashRegisterTest, DepositsAndWithdrawals) {
  const auto w = CashWithdrawal::fromMap(
      parse(R"({"id": 3, "description": "Troco", "value": "25.5", "remove_cashier": 1})"));
  // Amounts may arrive as text and flags as numbers, and both are converted.
  EXPECT_EQ(w.value, 25.5);
  EXPECT_TRUE(w.removeCashier);
  const auto d = CashDeposit::fromMap(parse(R"({"created_at": "2024-05-01T12:00:00Z"})"));
  EXPECT_EQ(d.createdAt.timeSpec(), Qt::UTC);
  const CashFund fund;
  EXPECT_EQ(fund.value, 0.0);
  // A fund built without a map is stamped with the current time; the five seconds allow for a slow
  // run.
  EXPECT_LE(qAbs(fund.updatedAt.secsTo(QDateTime::currentDateTime())), 5);
}

}  // namespace
