/*
 * Reads client-side account records from small inline JSON texts: prepaid statements and their
 * movements, credit profiles and client profiles. Each test passes its text through parse() and
 * the record's fromMap, then checks individual members. The inputs mix absent keys, wrong types
 * and stray list entries to pin what the readers fall back to or drop.
 */
#include "settings_records_fixtures.h"

#include "models/client_credit_profile.h"
#include "models/client_prepaid_statement.h"
#include "models/client_profile.h"
#include "translations/translations.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using settings_records_test::parse;

TEST(ClientRecordsTest, PrepaidMovementsFromListOrPage) {
  // The bare 3 is not a map and is dropped, so three entries give two movements. The same list
  // nested under "data" must give the same count.
  const auto plain = ClientPrepaidStatement::fromMap(parse(
      R"({"balance": 20, "movements": [{"type": "deposit", "value": 50}, 3, {"type": "Deposit"}]})"));
  const auto paged = ClientPrepaidStatement::fromMap(parse(
      R"({"movements": {"data": [{"type": "deposit", "value": 50}, 3, {"type": "Deposit"}]}})"));
  ASSERT_EQ(plain.movements.size(), 2u);
  ASSERT_EQ(paged.movements.size(), 2u);
  EXPECT_EQ(plain.balance, 20.0);
  EXPECT_EQ(plain.movements[0].type, PrepaidMovementTypeEnum::deposit);
  // Movement types match by exact case, so "Deposit" reads as other.
  EXPECT_EQ(paged.movements[1].type, PrepaidMovementTypeEnum::other);
  EXPECT_TRUE(plain.movements[1].isCredit) << "absent is_credit counts as a credit";
  // Text in place of a list gives no movements instead of an error.
  EXPECT_TRUE(ClientPrepaidStatement::fromMap(parse(R"({"movements": "x"})")).movements.empty());
}

TEST(ClientRecordsTest, PrepaidMovementDetails) {
  // An empty order id counts as no order, just like a movement without a sale behind it.
  EXPECT_FALSE(ClientPrepaidMovement::fromMap(parse(R"({"order_id": ""})")).hasOrder());
  EXPECT_TRUE(ClientPrepaidMovement::fromMap(parse(R"({"order_id": "o-1"})")).hasOrder());
  EXPECT_FALSE(ClientPrepaidMovement::fromMap(parse(R"({"is_credit": false})")).isCredit);
  const auto full = ClientPrepaidMovement::fromMap(
      parse(R"({"type": "reversal", "payment_method": {"id": 3}, "user": {"name": "Ana"}})"));
  EXPECT_EQ(full.paymentMethod->id, 3);
  EXPECT_EQ(full.user->name, QStringLiteral("Ana"));
  // Comparing with the translated key, not a fixed text, keeps this independent of the language in
  // use.
  EXPECT_EQ(PrepaidMovementTypeEnumNames::getName(PrepaidMovementTypeEnum::reversal),
            Translations::tr(QStringLiteral("estorno")));
  EXPECT_FALSE(PrepaidMovementTypeEnumNames::getName(std::nullopt).has_value());
  EXPECT_EQ(toString(PrepaidMovementTypeEnum::debit),
            QStringLiteral("PrepaidMovementTypeEnum.debit"));
}

TEST(ClientRecordsTest, CreditProfile) {
  // The stray 5 is skipped, and the remaining order totals 10.0 * 2 = 20. The absent credit limit
  // reads as 0 and the absent paid list as empty.
  const auto p = ClientCreditProfile::fromMap(parse(R"({"total_debt": 80.5,
      "unpaid_orders": [{"id": "o1", "items": [{"value": 10.0, "amount": 2}]}, 5]})"));
  EXPECT_EQ(p.creditLimit, 0.0);
  ASSERT_EQ(p.unpaidOrders.size(), 1u);
  EXPECT_EQ(p.unpaidOrders[0].total(), 20.0);
  EXPECT_TRUE(p.paidOrders.empty());
}

TEST(ClientRecordsTest, Profile) {
  // The phone keeps its punctuation, the count is accepted as text, and a missing country code
  // becomes +55.
  const auto p =
      ClientProfile::fromMap(parse(R"({"phone": "(11) 98765-4321", "orders_count": "4"})"));
  EXPECT_EQ(p.countryCode, QStringLiteral("+55"));
  EXPECT_EQ(p.phone, QStringLiteral("(11) 98765-4321"));
  EXPECT_EQ(p.ordersCount, 4);
  EXPECT_EQ(ClientProfile::fromMap(parse(R"({"country_code": "+351"})")).countryCode,
            QStringLiteral("+351"));
}

}  // namespace
