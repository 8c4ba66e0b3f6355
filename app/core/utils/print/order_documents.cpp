// The kitchen ticket, the per-unit tickets and which lines each document
// carries. The customer receipt is OrderReceipt's.
#include "utils/print/order_documents.h"

#include <cmath>
#include <limits>

#include "models/configuration.h"
#include "utils/currency_input_mask.h"
#include "utils/print/order_document_parts.h"
#include "utils/print/order_receipt.h"
#include "utils/quantity_formatter.h"

namespace zunaro {
namespace {

using namespace order_document_parts;

// A number with at least one decimal: 2 is "2.0", 1.5 is "1.5".
QString kitchenAmountText(double amount) {
  // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives "0.3". An exponent form
  // such as "1e+20" is left without ".0".
  QString text = QString::number(amount, 'g', 15);
  if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
  return text;
}

// `name` as the document needs it: as typed for a line the formatter
// cleans, cleaned for a ticket's.
QString addOnText(const OrderItemAdditional& addOn, const QString& plus, const QString& name) {
  // The multiplier appears from 2 upwards: with "+" as prefix, one Bacon is "+Bacon" and three are
  // "+3x Bacon".
  if (addOn.amount < 2) return plus + name;
  return plus + QString::number(addOn.amount) + QStringLiteral("x ") + name;
}

// Writes an item and its details, left-aligned in the kitchen style. The item's name, flavours,
// options and add-ons are fitted to `width` by the formatter, which reports into `errors`; only
// the first of these lines carries a quantity.
void writeKitchenLine(EscPos& pos, const OrderItem& item, const PosStyles& kitchen, int width,
                      const Configuration* config, QStringList* errors) {
  const PosStyles left = restyled(kitchen, kitchen.bold, PosAlign::left);
  const auto fitted = [&](std::optional<double> quantity, const QString& text) {
    pos.text(OrderPrintFormat::formatSingleLineName(quantity, config, text, width, errors), left);
  };
  fitted(item.amount, item.name);
  for (const OrderItemProductFlavor& flavor : item.flavors) {
    // The amount is set directly before the name and shown only above 1: a flavour "Calabresa"
    // with 2 prints "*2.0Calabresa", with 0.5 just "*Calabresa".
    fitted(std::nullopt, QStringLiteral("*") +
                             (flavor.amount > 1 ? kitchenAmountText(flavor.amount) : QString()) +
                             flavor.name);
  }
  for (const OrderItemOption& option : item.options) {
    fitted(std::nullopt,
           QStringLiteral(">") + option.groupName + QStringLiteral(": ") +
               (option.amount >= 2 ? QString::number(option.amount) + u'x' : QString()) +
               option.optionName);
  }
  for (const OrderItemAdditional& addOn : item.additionals) {
    fitted(std::nullopt, addOnText(addOn, QStringLiteral("+"), addOn.name));
  }
  // The note does not pass through the formatter, so it is cleaned here and may be longer than one
  // line.
  if (item.observations && !item.observations->isEmpty()) {
    pos.text(QStringLiteral("*") + documentLabel("obs") + QStringLiteral(": ") +
                 PrintText::cleaned(*item.observations),
             left);
  }
}

// One unit's price: the line's unit price with its options and add-ons.
double ticketUnitPrice(const OrderItem& item) {
  // The line's quantity stays out, since each unit has its own ticket: value 10, options 2 and two
  // add-ons of 3 make 18.
  double price = item.value + item.optionsExtraUnit();
  for (const OrderItemAdditional& addOn : item.additionals) {
    price += addOn.value * double(addOn.amount);
  }
  return price;
}

// Whole units of a line; a fraction, a negative or a NaN amount prints no
// ticket of its own.
qint64 ticketCount(double amount) {
  // Written as a negation because comparisons with NaN are false, so NaN gives 0 as well. 0.5
  // gives 0 and 2.7 gives 2.
  if (!(amount >= 1)) return 0;
  // The cap comes before the conversion, as converting a double outside the integer's range is
  // undefined behaviour.
  if (amount >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return qint64(std::trunc(amount));
}

// Writes the ticket of a single unit from company title to cut, so the units come out as separate
// slips. The styles are fixed here except the company title's, which depends on the printer.
void writeTicket(EscPos& pos, const OrderItem& item, qint64 index, qint64 count, const Order& order,
                 const Printer& printer, const PrintContext& context) {
  const PosStyles single = plainStyle(PosAlign::center);
  const PosStyles singleBold = plainStyle(PosAlign::center, true);
  // The rule has 32 characters whatever the paper, as the ticket computes no line width.
  const QString rule(32, u'-');
  pos.text(companyTitle(context, QStringLiteral("Tarvix Mobile")),
           OrderPrintFormat::getFontSizeCompanyName(printer));
  pos.text(rule, single);
  // The line feed is sent in the double-size style, so the gap above the name is double height
  // too.
  pos.text(QStringLiteral("\n") + PrintText::cleaned(item.name),
           PosStyles{true, PosAlign::center, 2, 2, std::nullopt});
  for (const OrderItemProductFlavor& flavor : item.flavors) {
    pos.text((flavor.amount > 1 ? DoubleExtension::roundOrFix(flavor.amount) + QStringLiteral("x ")
                                : QString()) +
                 PrintText::cleaned(flavor.name),
             single);
  }
  for (const OrderItemOption& option : item.options) {
    pos.text(QStringLiteral("> ") + PrintText::cleaned(option.groupName) + QStringLiteral(": ") +
                 (option.amount >= 2 ? QString::number(option.amount) + QStringLiteral("x ")
                                     : QString()) +
                 PrintText::cleaned(option.optionName),
             single);
  }
  for (const OrderItemAdditional& addOn : item.additionals) {
    pos.text(addOnText(addOn, QStringLiteral("+ "), PrintText::cleaned(addOn.name)), singleBold);
  }
  if (item.observations && !item.observations->isEmpty()) {
    pos.text(QStringLiteral("\n") + documentLabel("obs") + QStringLiteral(": ") +
                 PrintText::cleaned(*item.observations),
             single);
  }
  // A missing or blank symbol stays nullopt, leaving the choice to formatDouble() instead of
  // handing it a blank text.
  std::optional<QString> symbol;
  if (context.configuration &&
      !context.configuration->currencySymbol.value_or(QString()).trimmed().isEmpty()) {
    symbol = context.configuration->currencySymbol;
  }
  // PosStyles takes height before width, so 1, 2 prints the price at normal height and double
  // width.
  pos.text(
      PrintText::cleaned(CurrencyInputMask::formatDouble(ticketUnitPrice(item), false, symbol)) +
          QStringLiteral("\n"),
      PosStyles{true, PosAlign::center, 1, 2, std::nullopt});
  pos.text(rule, single);
  // The name as typed, without cleaning; never a control byte.
  pos.text(PrintText::sanitize(order.name), single);
  pos.text(printedAt(context), single);
  if (count > 1) pos.text(QStringLiteral("%1/%2").arg(index).arg(count), singleBold);
  OrderPrintFormat::_cutOrFeed(pos, printer);
}

// Turns `all` into "no sector", so that a printer or product set to `all` and one with nothing set
// are treated alike.
std::optional<PrintLocaleEnum> sectorOf(std::optional<PrintLocaleEnum> locale) {
  return locale == PrintLocaleEnum::all ? std::nullopt : locale;
}

}  // namespace

// The result points into `order.items` and keeps its order, so `order` must outlive it and its
// items must not be changed meanwhile.
std::vector<const OrderItem*> OrderDocuments::kitchenLinesOf(const Order& order,
                                                             const Printer& printer,
                                                             bool onlySelected) {
  std::vector<const OrderItem*> lines;
  const std::optional<PrintLocaleEnum> printerSector = sectorOf(printer.printLocale);
  for (const OrderItem& item : order.items) {
    if (onlySelected) {
      // A selection overrides the sectors: a chosen line prints here even if its product belongs
      // to another sector.
      if (item.isSelected) lines.push_back(&item);
      continue;
    }
    const std::optional<PrintLocaleEnum> sector =
        item.product ? sectorOf(item.product->printLocale) : std::nullopt;
    // Sectors exclude a line only when both sides name one and they differ. A line without a
    // product or sector therefore prints on every printer, and a printer without a sector takes
    // every line.
    if (!printerSector || !sector || *sector == *printerSector) lines.push_back(&item);
  }
  return lines;
}

PrintDocument OrderDocuments::generateReceipt(const Order& order, const Printer& printer,
                                              bool onlySelected, const PrintContext& context,
                                              const PosCodeTables& profile) {
  return OrderReceipt::generate(order, printer, onlySelected, context, profile);
}

PrintDocument OrderDocuments::generateReceiptKitchen(const Order& order, const Printer& printer,
                                                     bool onlySelected, const PrintContext& context,
                                                     const PosCodeTables& profile) {
  // buildDocument() prepares the printer before this body runs and turns an exception from it into
  // empty bytes and a toast; `true` selects the kitchen's wording.
  return buildDocument(profile, true, [&](EscPos& pos, PrintDocument& document) {
    const Configuration* config = context.config();
    const PosStyles kitchen = OrderPrintFormat::getFontSizeKitchen(printer);
    const PosStyles plain = plainStyle();
    // The width follows from the kitchen style and the paper, and writeKitchenLine() prints with
    // the same character size. Changing the size in one place only would make fitted lines too
    // long or too short.
    const int width = OrderPrintFormat::lineSize(kitchen, OrderPrintFormat::is80mm(printer));
    pos.text(QStringLiteral("\n"), plainStyle(PosAlign::center));
    pos.text(companyTitle(context, QStringLiteral("TARVIX MOBILE")),
             OrderPrintFormat::getFontSizeCompanyName(printer));
    pos.text(printedAt(context), plainStyle(PosAlign::center));
    // An empty text still ends in a line feed, which leaves a blank line.
    pos.text(QString(), plainStyle(PosAlign::center));
    if (config && config->printUserOnKitchen) {
      pos.text(documentLabel("usuario") + QStringLiteral(": ") +
                   PrintText::cleaned(context.user ? context.user->name : QString()),
               plain);
    }
    pos.text(PrintText::cleaned(order.name), restyled(kitchen, true, PosAlign::left));
    if (order.client) {
      pos.text(
          documentLabel("cliente") + QStringLiteral(": ") + PrintText::cleaned(order.client->name),
          plain);
    }
    pos.text(OrderPrintFormat::_getOrderTypeText(order), plain);
    // The address is tied to the order type, so one stored on an order that is not a delivery
    // stays off the ticket.
    if (order.orderType == OrderTypeEnum::delivery && !order.address.isEmpty()) {
      pos.text(PrintText::cleaned(order.address), plain);
    }
    pos.text(QStringLiteral("\n") + documentLabel("produtos"),
             restyled(kitchen, true, PosAlign::center));
    // The heading is already written by now, so an order with no matching line still yields a
    // ticket without items.
    for (const OrderItem* item : kitchenLinesOf(order, printer, onlySelected)) {
      // Problems with fitting a name become toasts of the document, while the ticket goes on
      // printing.
      writeKitchenLine(pos, *item, kitchen, width, config, &document.errorToasts);
    }
    OrderPrintFormat::_cutOrFeed(pos, printer);
  });
}

PrintDocument OrderDocuments::generateTickets(const Order& order, const Printer& printer,
                                              bool onlySelected, const PrintContext& context,
                                              const PosCodeTables& profile) {
  return buildDocument(profile, false, [&](EscPos& pos, PrintDocument&) {
    for (const OrderItem& item : order.items) {
      // Sectors play no part here: without a selection each item gets its tickets, whatever the
      // printer's sector.
      if (onlySelected && !item.isSelected) continue;
      const qint64 count = ticketCount(item.amount);
      // An amount of 3 prints tickets 1/3 to 3/3. The counter is 64 bits wide because `count` can
      // be the largest int, which an int counter could not step past to end the loop.
      for (qint64 index = 1; index <= count; ++index) {
        writeTicket(pos, item, index, count, order, printer, context);
      }
    }
  });
}

}  // namespace zunaro
