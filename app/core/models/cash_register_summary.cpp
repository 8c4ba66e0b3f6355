/*
 * Turns the JSON figures of one shift into plain value records and fills in the totals that were
 * left out. The totals form a chain in which each one builds on earlier results, so the order of
 * statements in the summary's reader matters. Once read, the totals are stored numbers: changing a
 * sale or a fee afterwards does not update them. Order count and average ticket are the exception,
 * worked out afresh on each call.
 */
#include "models/cash_register_summary.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

using record_fields::amountAt;
using record_fields::intAt;
using record_fields::textAt;

namespace {

// A present value wins, even 0; otherwise the derived figure.
double presentOr(const Json& map, std::string_view key, double derived) {
  // The caller has already computed `derived`, even when it goes unused, so it may only be built
  // from fields read earlier.
  return record_fields::has(map, key) ? amountAt(map, key) : derived;
}

}  // namespace

CashRegisterSummaryPaymentMethod CashRegisterSummaryPaymentMethod::fromMap(const Json& map) {
  CashRegisterSummaryPaymentMethod m;
  m.name = textAt(map, "name");
  m.type = textAt(map, "type");
  m.count = intAt(map, "count");
  m.total = amountAt(map, "total");
  return m;
}

CashRegisterSummaryFees CashRegisterSummaryFees::fromMap(const Json& map) {
  CashRegisterSummaryFees f;
  f.serviceFee = amountAt(map, "service_fee");
  f.deliveryFee = amountAt(map, "delivery_fee");
  f.couvert = amountAt(map, "couvert");
  f.discount = amountAt(map, "discount");
  return f;
}

CashRegisterSummaryOnlineFees CashRegisterSummaryOnlineFees::fromMap(const Json& map) {
  CashRegisterSummaryOnlineFees f;
  f.gatewayFee = amountAt(map, "gateway_fee");
  f.platformFee = amountAt(map, "platform_fee");
  // Both fees must be read first: 2.50 and 1.00 without a "total" give 3.50.
  f.total = presentOr(map, "total", f.gatewayFee + f.platformFee);
  return f;
}

CashRegisterSummaryCredit CashRegisterSummaryCredit::fromMap(const Json& map) {
  CashRegisterSummaryCredit c;
  c.total = amountAt(map, "total");
  c.pending = amountAt(map, "pending");
  c.count = intAt(map, "count");
  return c;
}

CashRegisterSummaryPrepaid CashRegisterSummaryPrepaid::fromMap(const Json& map) {
  CashRegisterSummaryPrepaid p;
  p.deposits = amountAt(map, "deposits");
  p.depositsCount = intAt(map, "deposits_count");
  p.debits = amountAt(map, "debits");
  // The fallback is the gross deposits and debits are not taken off: deposits of 100 with debits
  // of 30 still give 100.
  p.depositsNet = presentOr(map, "deposits_net", p.deposits);
  p.consumed = amountAt(map, "consumed");
  return p;
}

CashRegisterSummaryClosingAdjustment CashRegisterSummaryClosingAdjustment::fromMap(
    const Json& map) {
  CashRegisterSummaryClosingAdjustment a;
  a.type = textAt(map, "type");
  a.amount = amountAt(map, "amount");
  return a;
}

CashRegisterSummary CashRegisterSummary::fromMap(const Json& map) {
  CashRegisterSummary s;
  s.openingAmount = amountAt(map, "opening_amount");
  s.cashSales = amountAt(map, "cash_sales");
  s.otherSales = amountAt(map, "other_sales");
  s.clientTaxCharged = amountAt(map, "client_tax_charged");
  s.companyAbsorbedTax = amountAt(map, "company_absorbed_tax");
  s.productCost = amountAt(map, "product_cost");
  s.deposits = amountAt(map, "deposits");
  s.withdrawals = amountAt(map, "withdrawals");
  s.openAmount = amountAt(map, "open_amount");
  record::readRecordAt(s.closingAdjustment, map, "closing_adjustment");
  record::readRecordAt(s.fees, map, "fees");
  record::readRecordAt(s.credit, map, "credit");
  record::readRecordAt(s.prepaid, map, "prepaid");
  s.paymentMethods =
      record::listOf<CashRegisterSummaryPaymentMethod>(Convert::valueAt(map, "payment_methods"));
  // Derived figures, in this order, each only when its own key is absent.
  s.totalPaid = presentOr(map, "total_paid", s.cashSales + s.otherSales);
  s.totalReceived = presentOr(map, "total_received", s.totalPaid + s.clientTaxCharged);
  // Has to come before the net revenue, which subtracts this record's total; read later, the fees
  // would count as 0.
  record::readRecordAt(s.onlineFees, map, "online_fees");
  s.netRevenue =
      presentOr(map, "net_revenue", s.totalReceived - s.companyAbsorbedTax - s.onlineFees.total);
  s.realNetRevenue = presentOr(map, "real_net_revenue", s.netRevenue - s.productCost);
  return s;
}

qint64 CashRegisterSummary::totalOrders() const {
  qint64 sum = 0;
  for (const auto& method : paymentMethods) sum += method.count;
  return sum;
}

double CashRegisterSummary::averageTicket() const {
  // Uses the two sales fields rather than `totalPaid`, so a "total_paid" that was sent has no
  // effect here. Sales of 500 with method counts of 12 and 8 give 25.
  const qint64 orders = totalOrders();
  if (orders == 0) return 0.0;
  return (cashSales + otherSales) / static_cast<double>(orders);
}

}  // namespace zunaro
