#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

#include "models/cash_register.h"
#include "models/cash_register_summary.h"
#include "models/printer.h"
#include "utils/print/esc_pos.h"
#include "utils/print/print_context.h"

namespace zunaro {

// The totals of the sales summary screen, as its reply's `totals` hold them.
struct SalesReportFigures {
  double valueTotal{};
  double paidValue{};
  double pendingValue{};
  double discount{};
  double valueService{};
  double taxMachineValue{};
  double taxCustomerValue{};
  double onlineFeesValue{};
  bool hasPendingOnlineFees{false};
  double couvertValue{};
  double deliveryTax{};
  double deliveryValue{};
  double withdrawalValue{};
  double localValue{};
  double fixedTableValue{};
  qint64 totalOrders{};
};

// The printouts of figures the server already computed: the cash-register
// summary of a shift and four report printouts, each one ESC/POS document
// for one printer. They share a frame of their own (the CP1252 table first,
// the company name, the cut last and nothing after it), the body style, the
// paper width and the value line, which always prints "R$ " and two
// decimals with a comma, whatever the company's currency.
//
// Pure functions over the context (its clock, and its configuration for
// `print_full_product_name`). A document that fails answers empty bytes
// with its error toast; a line that cannot be laid out prints empty with
// its toast and the document goes on.
class ReportPrintouts {
 public:
  // Rows as the report screens hand them: text keys to values.
  using Rows = QList<QVariantMap>;

  // The printer's paper text, "58mm" when it has none; only "80mm" is
  // 80 mm paper.
  static QString printModel(const Printer& printer);
  // The body style: "medium" doubles the height, "big" the width; never
  // bold, left-aligned.
  static PosStyles getFontSize(const Printer& printer);
  // Characters per line in the body style: 48 or 32, halved when the style
  // doubles the width.
  static int lineWidth(const Printer& printer);

  // "R$ ", the amount with two decimals and a decimal comma, no grouping.
  static QString moneyText(double amount);
  // Label, dots and money on exactly `width` characters; a long label is
  // cut and ends in "...".
  static QString formatSingleLineValue(const QString& label, int width, double amount,
                                       QStringList* errors = nullptr);
  // Label, dots and the count (at least two dots before it); nothing is cut.
  static QString countLine(const QString& label, const QString& count, int width);
  // Name, dots, the amount as a whole number, dots, money; with `wrap` a
  // name longer than the width gives a line of its own first.
  static QString formatSingleLineBestSeller(int width, bool wrap, const QString& name,
                                            double amount, double value,
                                            QStringList* errors = nullptr);
  // Name, dots, the stock (whole, or its shortest decimal text).
  static QString formatSingleLineStock(int width, bool wrap, const QString& name, double stock,
                                       QStringList* errors = nullptr);

  // The summary of a shift (none: no opening, closing or closing section).
  static PrintDocument generateCashRegisterReport(
      const QString& companyName, const Printer& printer,
      const std::optional<CashRegister>& cashRegister, const CashRegisterSummary& summary,
      const QString& userName, const PrintContext& context,
      const PosCodeTables& profile = EscPos::defaultProfile());

  // Rows: "name" (text), "amount" and "value" (numbers).
  static PrintDocument generateBestSellerReport(
      const QString& companyName, const Printer& printer, const Rows& rows, const QString& userName,
      double totalAmount, double totalValue, const PrintContext& context,
      const PosCodeTables& profile = EscPos::defaultProfile());
  // Rows: "name" (text) and "stock" (number).
  static PrintDocument generateLowStockReport(
      const QString& companyName, const Printer& printer, const Rows& rows, const QString& userName,
      const PrintContext& context, const PosCodeTables& profile = EscPos::defaultProfile());
  // Rows: "name" (text), "value", "count" and "percentage" (numbers).
  static PrintDocument generatePaymentPerMethodReport(
      const QString& companyName, const Rows& rows, const Printer& printer, qint64 totalCount,
      const QString& userName, double totalValue, const PrintContext& context,
      const PosCodeTables& profile = EscPos::defaultProfile());
  static PrintDocument generateSalesReport(const QString& companyName, const Printer& printer,
                                           const QString& userName,
                                           const SalesReportFigures& figures,
                                           const PrintContext& context,
                                           const PosCodeTables& profile = EscPos::defaultProfile());
};

}  // namespace zunaro
