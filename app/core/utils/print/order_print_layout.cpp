/*
 * Lays out a receipt, a kitchen ticket or one ticket per unit of an order and returns the printer
 * bytes with the error texts. build() opens one EscPos, hands it to an OrderDocumentWriter fixed
 * to one body style, and lets the routine for the chosen kind write through it. linesOf() and
 * kitchenLinesOf() decide which lines of the order take part. Lines that do not fit collect errors
 * in the writer and printing goes on, while a failed opening or an exception gives a document
 * without bytes.
 */
#include "utils/print/order_print_layout.h"

#include <QDateTime>

#include <cmath>
#include <exception>

#include "translations/translations.h"
#include "utils/print/order_print_format.h"
#include "utils/print/print_text.h"
#include "utils/quantity_formatter.h"

namespace zunaro {
namespace {

// One document being written: styled lines in the width of their style.
class OrderDocumentWriter {
 public:
  // Holds references to the printer, the context and the EscPos, so all three must outlive the
  // writer; paper and body style are fixed here for the whole document.
  OrderDocumentWriter(const Printer& printer, const PrintContext& context, EscPos& escPos,
                      PosStyles body)
      : printer_(printer),
        context_(context),
        pos_(escPos),
        paper80_(OrderPrintFormat::is80mm(printer)),
        body_(body) {}

  int width() const { return OrderPrintFormat::lineSize(body_, paper80_); }
  const PrintContext& context() const { return context_; }
  QStringList& errors() { return errors_; }

  // A line already cleaned and fitted.
  void fitted(const QString& text, bool bold = false, PosAlign align = PosAlign::left) {
    // Works on a copy, so the bold or alignment of one line does not reach the next.
    PosStyles style = body_;
    style.bold = bold;
    style.align = align;
    pos_.text(text, style);
  }
  // A text from data over as many lines as it needs.
  void wrapped(const QString& text, const QString& indent = {}, bool bold = false,
               PosAlign align = PosAlign::left) {
    // simplified() also turns line breaks in the data into single spaces, so only the loop below
    // decides where a line ends.
    QString rest = PrintText::cleaned(text).simplified();
    // At least one character per step, or an indent as wide as the line would keep the loop from
    // ending.
    const int room = std::max(1, width() - int(indent.size()));
    while (rest.size() > room) {
      // The search starts at index room, so a space right after a full line counts and its last
      // word stays whole. With room 10, "Bolo de cenoura" breaks at 7 into "Bolo de" and
      // "cenoura". Without a usable space the word is cut at room.
      int cut = int(rest.lastIndexOf(u' ', room));
      if (cut <= 0) cut = room;
      fitted(indent + rest.left(cut), bold, align);
      rest = rest.mid(cut).trimmed();
    }
    fitted(indent + rest, bold, align);
  }
  void value(const QString& label, double amount, bool bold = false) {
    fitted(OrderPrintFormat::formatSingleLineValue(label, width(), amount, context_, &errors_),
           bold);
  }
  void rule() { fitted(QString(width(), u'-')); }
  // A title in the company-name style, wrapped to that style's width.
  void title(const QString& text) {
    const PosStyles style = OrderPrintFormat::getFontSizeCompanyName(printer_);
    // The title breaks at the width of its own style: 16 characters on 58 mm paper when doubled,
    // even if the body has 32.
    const int room = OrderPrintFormat::lineSize(style, paper80_);
    QString rest = PrintText::cleaned(text).simplified();
    while (rest.size() > room) {
      int cut = int(rest.lastIndexOf(u' ', room));
      if (cut <= 0) cut = room;
      pos_.text(rest.left(cut), style);
      rest = rest.mid(cut).trimmed();
    }
    pos_.text(rest, style);
  }

 private:
  const Printer& printer_;
  const PrintContext& context_;
  EscPos& pos_;
  bool paper80_;
  PosStyles body_;
  QStringList errors_;
};

QString printedAtText(const PrintContext& context) {
  return nowFrom(context.clock).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString trKey(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

void writeOrderHeading(OrderDocumentWriter& doc, const Order& order) {
  doc.wrapped(trKey("pedido") + QStringLiteral(": ") + order.name, {}, true, PosAlign::center);
  doc.fitted(printedAtText(doc.context()), false, PosAlign::center);
}

// Add-ons and the note under their line; their prices are in the line's.
void writeAddOnLines(OrderDocumentWriter& doc, const OrderItem& item) {
  for (const OrderItemAdditional& addOn : item.additionals) {
    // The two-argument arg() fills both places in one pass, so a "%1" inside a name stays text.
    doc.wrapped(
        QStringLiteral("+ %1x %2")
            .arg(QuantityFormatter::format(double(addOn.amount)), PrintText::sanitize(addOn.name)),
        QStringLiteral("  "));
  }
  if (item.observations && !item.observations->trimmed().isEmpty()) {
    doc.wrapped(
        trKey("observacoes") + QStringLiteral(": ") + PrintText::sanitize(*item.observations),
        QStringLiteral("  "));
  }
}

void writeReceipt(OrderDocumentWriter& doc, const Order& order, bool onlySelected) {
  const PrintContext& context = doc.context();
  if (context.company && !context.company->name.trimmed().isEmpty()) {
    doc.title(context.company->name);
  }
  writeOrderHeading(doc, order);
  if (context.user && !context.user->name.isEmpty()) {
    doc.wrapped(trKey("atendente") + QStringLiteral(": ") +
                PrintText::sanitize(context.user->name));
  }
  doc.rule();
  for (const OrderItem& item : OrderPrintLayout::linesOf(order, onlySelected)) {
    // The price comes from the line's whole total, so add-ons need no price of their own: 2 units
    // with a total of 30.00 show 15.00. An amount of 0 would divide by zero, so the total itself
    // is used.
    const double unit = item.amount != 0 ? item.totalItem() / item.amount : item.totalItem();
    doc.fitted(OrderPrintFormat::formatProductLine(context.config(), doc.width(), item.name,
                                                   item.amount, unit, context, &doc.errors()));
    writeAddOnLines(doc, item);
  }
  doc.rule();
  doc.value(trKey("subtotal"), order.totalItems(onlySelected));
  // Charges of zero get no line. Service and discount are asked for the selection, while the
  // delivery value is the order's whole one.
  if (const double service = order.totalService(onlySelected); service > 0) {
    doc.value(trKey("taxa_de_servico"), service);
  }
  if (const double discount = order.resolveDiscountValue(onlySelected); discount > 0) {
    doc.value(trKey("desconto"), -discount);
  }
  if (order.deliveryValue > 0) doc.value(trKey("entrega"), order.deliveryValue);
  doc.value(trKey("total"), order.total(onlySelected), true);
}

void writeKitchen(OrderDocumentWriter& doc, const Order& order, const Printer& printer,
                  bool onlySelected) {
  doc.title(trKey("cozinha"));
  writeOrderHeading(doc, order);
  doc.fitted(OrderPrintFormat::_getOrderTypeText(order), true, PosAlign::center);
  doc.rule();
  for (const OrderItem& item : OrderPrintLayout::kitchenLinesOf(order, printer, onlySelected)) {
    doc.fitted(OrderPrintFormat::formatSingleLineName(item.amount, doc.context().config(),
                                                      item.name, doc.width(), &doc.errors()),
               true);
    writeAddOnLines(doc, item);
  }
  doc.rule();
  if (doc.context().user && !doc.context().user->name.isEmpty()) {
    doc.wrapped(PrintText::sanitize(doc.context().user->name));
  }
}

void writeTicket(OrderDocumentWriter& doc, const Order& order, const OrderItem& item, int unit,
                 int units) {
  writeOrderHeading(doc, order);
  doc.rule();
  doc.title(item.name);
  doc.fitted(QStringLiteral("%1/%2").arg(unit).arg(units), false, PosAlign::center);
  writeAddOnLines(doc, item);
  // build() passes at least 1 for units, so the division holds. Each ticket gets an equal share: 3
  // units with a total of 30.00 print 10.00 each.
  doc.value(trKey("total"), item.totalItem() / units);
}

}  // namespace

std::vector<OrderItem> OrderPrintLayout::linesOf(const Order& order, bool onlySelected) {
  std::vector<OrderItem> lines;
  for (const OrderItem& item : order.items) {
    if (!onlySelected || item.isSelected) lines.push_back(item);
  }
  return lines;
}

std::vector<OrderItem> OrderPrintLayout::kitchenLinesOf(const Order& order, const Printer& printer,
                                                        bool onlySelected) {
  if (onlySelected) return linesOf(order, true);
  const auto sectorOf = [](std::optional<PrintLocaleEnum> locale) {
    // "all" is folded into "no sector", so the test below needs one check per side, and a printer
    // or product set to all matches everything.
    return locale == PrintLocaleEnum::all ? std::nullopt : locale;
  };
  const std::optional<PrintLocaleEnum> printerSector = sectorOf(printer.printLocale);
  std::vector<OrderItem> lines;
  for (const OrderItem& item : order.items) {
    const std::optional<PrintLocaleEnum> sector =
        item.product ? sectorOf(item.product->printLocale) : std::nullopt;
    if (!printerSector || !sector || *sector == *printerSector) lines.push_back(item);
  }
  return lines;
}

PrintDocument OrderPrintLayout::build(OrderDocumentKind kind, const Order& order,
                                      const Printer& printer, bool onlySelected,
                                      const PrintContext& context, const PosCodeTables& profile) {
  const bool kitchen = kind == OrderDocumentKind::kitchen;
  PrintDocument document;
  QString failure;
  try {
    // The document gets its bytes only at the end, so a failed opening and an exception both leave
    // it empty.
    EscPos pos(profile);
    if (!OrderPrintFormat::_initPrinter(pos, &failure)) {
      document.errorToasts << OrderPrintFormat::documentFailureToast(failure, kitchen);
      return document;
    }
    const PosStyles body = kitchen ? OrderPrintFormat::getFontSizeKitchen(printer)
                                   : OrderPrintFormat::getFontSize(printer);
    OrderDocumentWriter doc(printer, context, pos, body);
    switch (kind) {
      case OrderDocumentKind::receipt:
        writeReceipt(doc, order, onlySelected);
        OrderPrintFormat::_cutOrFeed(pos, printer);
        break;
      case OrderDocumentKind::kitchen:
        writeKitchen(doc, order, printer, onlySelected);
        OrderPrintFormat::_cutOrFeed(pos, printer);
        break;
      case OrderDocumentKind::tickets:
        for (const OrderItem& item : linesOf(order, onlySelected)) {
          // One ticket per whole unit; a fraction of a unit is a ticket of
          // its own.
          const int units = std::max(1, int(std::ceil(item.amount - 1e-9)));
          for (int unit = 1; unit <= units; ++unit) {
            writeTicket(doc, order, item, unit, units);
            // All tickets share one opening, so each one is closed on its own, which also puts the
            // style back to plain for the next.
            OrderPrintFormat::_cutOrFeed(pos, printer);
          }
        }
        break;
    }
    // Errors of single lines are handed over together with the bytes: those lines print empty and
    // the other lines are kept.
    document.errorToasts = doc.errors();
    document.bytes = pos.take();
    return document;
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  document.errorToasts << OrderPrintFormat::documentFailureToast(failure, kitchen);
  return document;
}

}  // namespace zunaro
