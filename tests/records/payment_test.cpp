/*
 * Checks the payment records: how each is read from JSON, what it writes, and whether a written
 * form reads back as the same record. Plain cases come from fixture files run through fromMap and
 * then toMap, and the tests beside them cover what a single pass can't show, such as defaults,
 * repeated copies and display texts. Dates need care throughout, because a time made on the
 * machine and one read from JSON may be written differently though they mean the same instant.
 */
#include "record_expect.h"

#include "models/order_payment_gateway_info.h"
#include "models/payment.h"
#include "models/payment_gateway.h"
#include "models/payment_item.h"
#include "models/payment_method.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;

TEST(PaymentMethod, FixturesReadAndWrite) {
  record_expect::runFixture("payment_method.json",
                            [](const Json& in) { return PaymentMethod::fromMap(in).toMap(); });
}

// The two defaults differ on purpose of the check: a method made in code is shown, but one read
// without the key is hidden.
TEST(PaymentMethod, NewMethodIsShownOnTheMenu) {
  EXPECT_TRUE(PaymentMethod{}.showOnMenu);
  EXPECT_EQ(PaymentMethod{}.type, PaymentMethodTypeEnum::other);
  EXPECT_FALSE(PaymentMethod::fromMap(JsonObject{}).showOnMenu);
}

TEST(Payment, FixturesReadAndWrite) {
  record_expect::runFixture("payment.json",
                            [](const Json& in) { return Payment::fromMap(in).toMap(); });
}

// The online flag and the gateway's data must both survive the copy, fees included.
TEST(Payment, CopyOfAnOnlinePaymentStaysOnline) {
  // parseJson returns an optional-like result, dereferenced here because the text is known to be
  // valid. The user has no dates of its own, so its defaults come from the clock.
  const Payment online = Payment::fromMap(*parseJson(std::string_view(R"({
    "id": 50, "value": 25.5, "is_online": true, "created_at": "2024-05-01T12:00:00Z",
    "updated_at": "2024-05-01T12:00:00Z",
    "order_payment": {"gateway_provider": "woovi", "gateway_charge_id": "c1",
                      "gateway_fee": 0.8, "platform_fee": 0.2},
    "user": {"id": 9, "name": "Caixa"}})")));
  const Payment copy = Payment::fromMap(online.toMap());
  EXPECT_TRUE(copy.isOnline);
  // Reading through an empty optional would be undefined, so the test stops here if the gateway
  // data is lost.
  ASSERT_TRUE(copy.orderPayment.has_value());
  EXPECT_EQ(copy.orderPayment->gatewayProvider, "woovi");
  EXPECT_EQ(copy.orderPayment->gatewayChargeId, QStringLiteral("c1"));
  EXPECT_EQ(copy.orderPayment->gatewayFee, 0.8);
  EXPECT_EQ(copy.orderPayment->platformFee, 0.2);
  ASSERT_TRUE(copy.user.has_value());
  EXPECT_EQ(copy.user->id, 9);
  EXPECT_EQ(copy.user->name, "Caixa");
  // The user's own "now" dates come back as the same instants in UTC; from
  // then on the copy is stable.
  EXPECT_EQ(copy.user->createdAt, online.user->createdAt);
  // Compares the second copy with the first, not with the original, whose user dates may be
  // written in another form.
  EXPECT_EQ(writeJson(Payment::fromMap(copy.toMap()).toMap()), writeJson(copy.toMap()));
}

// An empty event_date is treated like a missing one and takes the creation date.
TEST(Payment, EventDateFallsBackToCreationAndCopiesBack) {
  const Payment p = Payment::fromMap(*parseJson(std::string_view(
      R"({"created_at": "2024-05-01T12:00:00Z", "event_date": "", "updated_at": "2024-05-01T12:00:00Z"})")));
  EXPECT_EQ(p.eventDate, p.createdAt);
  EXPECT_FALSE(p.isRetroactive());

  Payment late = p;
  // An hour before creation, enough to be retroactive, so toMap writes the date and the copy can
  // keep it.
  late.eventDate = p.createdAt.addSecs(-3600);
  late.isBusy = true;
  EXPECT_TRUE(late.isRetroactive());
  const Payment copy = Payment::fromMap(late.toMap());
  EXPECT_EQ(copy.eventDate, late.eventDate);
  // The busy mark is not part of the stored form.
  EXPECT_FALSE(copy.isBusy);
}

// The creation and event dates a new payment starts with must lie close enough together not to
// count as retroactive.
TEST(Payment, NewPaymentIsNotRetroactive) {
  const Payment p;
  EXPECT_FALSE(p.isRetroactive());
  EXPECT_TRUE(p.toMap().at("event_date").is_null());
}

TEST(PaymentItem, FixturesReadAndWrite) {
  record_expect::runFixture("payment_item.json",
                            [](const Json& in) { return PaymentItem::fromMap(in).toMap(); });
}

TEST(PaymentItem, WrittenFormReadsBackTheSameMembers) {
  PaymentItem item;
  item.orderItemId = 5;
  item.amountPaid = 2;
  // Set in UTC, the form in which dates come back from reading, so the texts compared at the end
  // can match after a single pass.
  item.paymentDate = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
  item.paymentMethod = PaymentMethod::fromMap(*parseJson(std::string_view(
      R"({"id": 3, "type": "debit_card", "created_at": "2024-05-01T12:00:00Z",
          "updated_at": "2024-05-01T12:00:00Z"})")));
  const PaymentItem copy = PaymentItem::fromMap(item.toMap());
  EXPECT_EQ(copy.paymentDate, item.paymentDate);
  ASSERT_TRUE(copy.paymentMethod.has_value());
  EXPECT_EQ(copy.paymentMethod->type, PaymentMethodTypeEnum::debitCard);
  // Covers the members not checked one by one above.
  EXPECT_EQ(writeJson(copy.toMap()), writeJson(item.toMap()));
}

// A fee given as text is read as a number, and missing values stay empty instead of becoming zero.
// The label is the provider's name with a capital, or an empty text when there is no provider.
TEST(OrderPaymentGatewayInfo, ReadAndProviderLabel) {
  const auto info = OrderPaymentGatewayInfo::fromMap(*parseJson(
      std::string_view(R"({"gateway_provider": "woovi", "gateway_fee": "1.25", "id": 4})")));
  EXPECT_EQ(info.providerLabel(), "Woovi");
  EXPECT_EQ(info.gatewayFee, 1.25);
  EXPECT_FALSE(info.gatewayChargeId.has_value());
  EXPECT_FALSE(info.platformFee.has_value());
  EXPECT_EQ(OrderPaymentGatewayInfo::fromMap(JsonObject{}).providerLabel(), "");
  EXPECT_EQ(OrderPaymentGatewayInfo::fromMap(
                *parseJson(std::string_view(R"({"gateway_provider": "asaas"})")))
                .providerLabel(),
            "Asaas");
}

TEST(PaymentGateway, ReadAndMaskedWallet) {
  // Unlike an order's archived flag, these flags accept 1 and the text "true".
  const auto gateway = PaymentGateway::fromMap(*parseJson(std::string_view(
      R"({"configured": 1, "is_active": "true", "provider": "asaas", "wallet_id": "12345678",
          "verified_at": "2024-05-01T12:00:00Z"})")));
  EXPECT_TRUE(gateway.configured);
  EXPECT_TRUE(gateway.isActive);
  EXPECT_EQ(gateway.provider, "asaas");
  ASSERT_TRUE(gateway.verifiedAt.has_value());
  // Converted to UTC first, so the check holds in whatever zone the machine uses.
  EXPECT_EQ(gateway.verifiedAt->toUTC().time(), QTime(12, 0));
  // Eight characters are enough to mask: four bullets, a space and the last four, 5678.
  EXPECT_EQ(gateway.walletIdMasked(), QStringLiteral("\u2022\u2022\u2022\u2022 5678"));

  // At seven characters the id is returned as it is, which puts the limit between seven and eight.
  PaymentGateway short7;
  short7.walletId = QStringLiteral("1234567");
  EXPECT_EQ(short7.walletIdMasked(), "1234567");
  const auto empty = PaymentGateway::fromMap(JsonObject{});
  EXPECT_FALSE(empty.configured);
  EXPECT_FALSE(empty.verifiedAt.has_value());
  EXPECT_EQ(empty.walletIdMasked(), "");
}

}  // namespace
