#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "models/printer.h"
#include "utils/print/esc_pos.h"
#include "utils/print/print_context.h"

namespace zunaro {

class Configuration;
class Order;

// What every order document shares: the paper, the text styles, the line
// width, the opening and closing bytes and the line formatters that put a
// label, a quantity and money on one line of fixed width. Pure functions;
// a formatter that cannot fit its text adds an error toast to `errors` and
// answers the empty text, so the document prints an empty line there and
// goes on.
class OrderPrintFormat {
 public:
  // The printer's paper text, "58mm" when it has none.
  static QString printModel(const Printer& printer);
  // Only the exact text "80mm" is 80 mm paper.
  static bool is80mm(const Printer& printer);

  // The body, kitchen and company-name styles of the printer's font sizes.
  static PosStyles getFontSize(const Printer& printer);
  static PosStyles getFontSizeKitchen(const Printer& printer);
  static PosStyles getFontSizeCompanyName(const Printer& printer);
  // Characters per line in the style used: 24 (80 mm) or 16 (58 mm) when
  // it doubles the width, else 48 or 32.
  static int lineSize(const PosStyles& used, bool paper80mm);

  // The opening bytes of an order document (83 bytes). False when the
  // printer's profile has no CP1252 table: the document cannot be printed.
  [[nodiscard]] static bool _initPrinter(EscPos& printer, QString* failure = nullptr);
  // The closing bytes: cut (or feed 2 without an automatic cutter), reset,
  // plain style.
  static void _cutOrFeed(EscPos& printer, const Printer& settings);

  // Money as printed: the company's symbol, two decimals, no spaces,
  // cleaned.
  static QString moneyText(double amount, const PrintContext& context);

  // Label, dots and money on exactly `width` characters.
  static QString formatSingleLineValue(const QString& label, int width, double amount,
                                       const PrintContext& context, QStringList* errors);
  // An optional "<quantity>x" and the text, cut to the width unless the
  // configuration prints full product names.
  static QString formatSingleLineName(std::optional<double> quantity, const Configuration* config,
                                      const QString& text, int width, QStringList* errors);
  // Name, dots, quantity and price; long names go over several lines when
  // the configuration prints full product names.
  static QString formatProductLine(const Configuration* config, int width, const QString& name,
                                   double quantity, double unitPrice, const PrintContext& context,
                                   QStringList* errors);
  // "*", the flavour, dots and its amount when above 1.
  static QString formatFlavor(const QString& flavor, int width, double amount, QStringList* errors);

  // The order's type as printed ("RETIRADA", "DELIVERY", "MESA FIXA",
  // "CONSUMO LOCAL").
  static QString _getOrderTypeText(const Order& order);

  // The toast of a document that failed ("\n " before the reason, "  \n "
  // for the kitchen ticket).
  static QString documentFailureToast(const QString& reason, bool kitchen = false);
};

}  // namespace zunaro
