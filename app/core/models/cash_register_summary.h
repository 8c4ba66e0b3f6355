#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "utils/json.h"

namespace zunaro {

// Payments of one method in a shift.
class CashRegisterSummaryPaymentMethod {
 public:
  QString name;
  QString type;  // wire text of the method's type, such as "cash"
  qint64 count{};
  double total{};

  static CashRegisterSummaryPaymentMethod fromMap(const Json& map);
};

// Service charges, delivery fees, cover charges and discounts of the shift.
class CashRegisterSummaryFees {
 public:
  double serviceFee{};
  double deliveryFee{};
  double couvert{};
  double discount{};

  static CashRegisterSummaryFees fromMap(const Json& map);
};

// Fees of payments made online; `total` is derived when the server leaves it out.
class CashRegisterSummaryOnlineFees {
 public:
  double gatewayFee{};
  double platformFee{};
  double total{};

  static CashRegisterSummaryOnlineFees fromMap(const Json& map);
};

// Orders closed on credit in the shift.
class CashRegisterSummaryCredit {
 public:
  double total{};
  double pending{};
  qint64 count{};

  static CashRegisterSummaryCredit fromMap(const Json& map);
};

// Prepaid balances in the shift.
class CashRegisterSummaryPrepaid {
 public:
  double deposits{};
  qint64 depositsCount{};
  double debits{};
  double depositsNet{};
  double consumed{};

  static CashRegisterSummaryPrepaid fromMap(const Json& map);
};

// The difference found when the shift was closed.
class CashRegisterSummaryClosingAdjustment {
 public:
  QString type;
  double amount{};

  static CashRegisterSummaryClosingAdjustment fromMap(const Json& map);
  bool isSurplus() const { return type == QLatin1String("surplus"); }
};

// The figures of one shift. Figures the server leaves out are derived from
// the others on reading; a present value wins, even 0.
class CashRegisterSummary {
 public:
  double openingAmount{};
  double cashSales{};
  double otherSales{};
  double totalPaid{};
  double totalReceived{};
  double clientTaxCharged{};
  double companyAbsorbedTax{};
  double netRevenue{};
  double productCost{};
  double realNetRevenue{};
  double deposits{};
  double withdrawals{};
  double openAmount{};
  std::optional<CashRegisterSummaryClosingAdjustment> closingAdjustment;
  CashRegisterSummaryFees fees;
  CashRegisterSummaryOnlineFees onlineFees;
  CashRegisterSummaryCredit credit;
  CashRegisterSummaryPrepaid prepaid;
  std::vector<CashRegisterSummaryPaymentMethod> paymentMethods;

  static CashRegisterSummary fromMap(const Json& map);

  // Sum of the methods' payment counts.
  qint64 totalOrders() const;
  // Sales per payment counted; 0 without payments.
  double averageTicket() const;
};

}  // namespace zunaro
