#include "utils/print/order_print_layout.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"

namespace zunaro {
namespace {

// ESC/POS commands used here.
const QByteArray kInit("\x1b\x40", 2);
const QByteArray kCodeTable1252("\x1b\x74\x10", 3);
const QByteArray kAlignLeft("\x1b\x61\x00", 3);
const QByteArray kAlignCentre("\x1b\x61\x01", 3);
const QByteArray kBoldOn("\x1b\x45\x01", 3);
const QByteArray kBoldOff("\x1b\x45\x00", 3);
const QByteArray kDoubleSize("\x1d\x21\x11", 3);
const QByteArray kNormalSize("\x1d\x21\x00", 3);
const QByteArray kFeedAndCut("\x1d\x56\x42\x00", 4);

// CP1252 in 0x80..0x9F, where it differs from Latin-1.
const QHash<char16_t, char>& windows1252Specials() {
  static const QHash<char16_t, char> table{
      {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'},
      {0x2020, '\x86'}, {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8a'},
      {0x2039, '\x8b'}, {0x0152, '\x8c'}, {0x017D, '\x8e'}, {0x2018, '\x91'}, {0x2019, '\x92'},
      {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'}, {0x2013, '\x96'}, {0x2014, '\x97'},
      {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9a'}, {0x203A, '\x9b'}, {0x0153, '\x9c'},
      {0x017E, '\x9e'}, {0x0178, '\x9f'},
  };
  return table;
}

class OrderDocumentWriter {
 public:
  OrderDocumentWriter(int width, const OrderDocumentHeader& header)
      : width_(width), header_(header) {
    bytes_ += kInit;
    bytes_ += kCodeTable1252;
  }

  void raw(const QByteArray& command) { bytes_ += command; }
  void line(const QString& text = {}) {
    bytes_ += OrderPrintLayout::toCp1252(text.left(width_));
    bytes_ += '\n';
  }
  // A long text over as many lines as it needs.
  void wrapped(const QString& text, const QString& indent = {}) {
    QString rest = text.simplified();
    const int room = std::max(1, width_ - int(indent.size()));
    while (rest.size() > room) {
      int cut = rest.lastIndexOf(u' ', room);
      if (cut <= 0) cut = room;
      line(indent + rest.left(cut));
      rest = rest.mid(cut).trimmed();
    }
    if (!rest.isEmpty() || text.isEmpty()) line(indent + rest);
  }
  // A label on the left and a value on the right of one line.
  void pair(const QString& label, const QString& value) {
    const int room = width_ - int(value.size()) - 1;
    QString left = label;
    if (room < 1) {
      line(label);
      line(value.rightJustified(width_));
      return;
    }
    if (left.size() > room) left = left.left(std::max(1, room - 1)) + u'.';
    line(left.leftJustified(room) + u' ' + value);
  }
  void rule() { line(QString(width_, u'-')); }
  void title(const QString& text) {
    raw(kAlignCentre);
    raw(kBoldOn);
    raw(kDoubleSize);
    // Double width halves the room: long titles go over several lines.
    const int room = std::max(1, width_ / 2);
    QString rest = text.simplified();
    while (rest.size() > room) {
      int cut = rest.lastIndexOf(u' ', room);
      if (cut <= 0) cut = room;
      bytes_ += OrderPrintLayout::toCp1252(rest.left(cut));
      bytes_ += '\n';
      rest = rest.mid(cut).trimmed();
    }
    bytes_ += OrderPrintLayout::toCp1252(rest);
    bytes_ += '\n';
    raw(kNormalSize);
    raw(kBoldOff);
  }
  void end(bool cut) {
    line();
    line();
    line();
    if (cut) raw(kFeedAndCut);
  }
  QString money(double value) const {
    const std::optional<QString> symbol = header_.currencySymbol.trimmed().isEmpty()
                                              ? std::nullopt
                                              : std::optional<QString>(header_.currencySymbol);
    return CurrencyInputMask::formatDouble(value, false, symbol);
  }
  QByteArray take() { return std::move(bytes_); }
  int width() const { return width_; }

 private:
  int width_;
  const OrderDocumentHeader& header_;
  QByteArray bytes_;
};

QString printedAtText() {
  return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

void writeOrderHeading(OrderDocumentWriter& doc, const Order& order,
                       const OrderDocumentHeader& header) {
  if (!header.companyName.isEmpty()) doc.title(header.companyName.toUpper());
  doc.raw(kAlignCentre);
  doc.raw(kBoldOn);
  doc.line(Translations::tr(QStringLiteral("pedido")) + u' ' + order.name);
  doc.raw(kBoldOff);
  doc.line(printedAtText());
  doc.raw(kAlignLeft);
}

// Add-ons and the note under their line; their prices are in the line's.
void writeAddOnLines(OrderDocumentWriter& doc, const OrderItem& item) {
  for (const OrderItemAdditional& addOn : item.additionals) {
    doc.wrapped(QStringLiteral("  + %1x %2")
                    .arg(QuantityFormatter::format(double(addOn.amount)), addOn.name),
                QStringLiteral("    "));
  }
  if (item.observations && !item.observations->trimmed().isEmpty()) {
    doc.wrapped(QStringLiteral("  ") + Translations::tr(QStringLiteral("observacoes")) +
                    QStringLiteral(": ") + *item.observations,
                QStringLiteral("  "));
  }
}

QByteArray receiptBytes(const Order& order, const Printer& printer, bool onlySelected,
                        const OrderDocumentHeader& header) {
  OrderDocumentWriter doc(OrderPrintLayout::lineWidth(printer), header);
  writeOrderHeading(doc, order, header);
  if (!header.userName.isEmpty()) {
    doc.line(Translations::tr(QStringLiteral("atendente")) + QStringLiteral(": ") +
             header.userName);
  }
  doc.rule();
  for (const OrderItem& item : OrderPrintLayout::linesOf(order, onlySelected)) {
    doc.pair(QStringLiteral("%1x %2").arg(QuantityFormatter::format(item.amount), item.name),
             doc.money(item.totalItem()));
    writeAddOnLines(doc, item);
  }
  doc.rule();
  doc.pair(Translations::tr(QStringLiteral("subtotal")), doc.money(order.totalItems(onlySelected)));
  if (const double service = order.totalService(onlySelected); service > 0) {
    doc.pair(Translations::tr(QStringLiteral("taxa_de_servico")), doc.money(service));
  }
  if (const double discount = order.resolveDiscountValue(onlySelected); discount > 0) {
    doc.pair(Translations::tr(QStringLiteral("desconto")),
             QStringLiteral("-") + doc.money(discount));
  }
  if (order.deliveryValue > 0) {
    doc.pair(Translations::tr(QStringLiteral("entrega")), doc.money(order.deliveryValue));
  }
  doc.raw(kBoldOn);
  doc.pair(Translations::tr(QStringLiteral("total")).toUpper(),
           doc.money(order.total(onlySelected)));
  doc.raw(kBoldOff);
  doc.end(printer.hasAutoCut);
  return doc.take();
}

QByteArray kitchenBytes(const Order& order, const Printer& printer, bool onlySelected,
                        const OrderDocumentHeader& header) {
  OrderDocumentWriter doc(OrderPrintLayout::lineWidth(printer), header);
  doc.title(Translations::tr(QStringLiteral("cozinha")).toUpper());
  OrderDocumentHeader withoutCompany = header;
  withoutCompany.companyName.clear();
  writeOrderHeading(doc, order, withoutCompany);
  doc.rule();
  for (const OrderItem& item : OrderPrintLayout::kitchenLinesOf(order, printer, onlySelected)) {
    doc.raw(kBoldOn);
    doc.wrapped(QStringLiteral("%1x %2").arg(QuantityFormatter::format(item.amount), item.name));
    doc.raw(kBoldOff);
    writeAddOnLines(doc, item);
  }
  doc.rule();
  if (!header.userName.isEmpty()) doc.line(header.userName);
  doc.end(printer.hasAutoCut);
  return doc.take();
}

QByteArray ticketBytes(const Order& order, const Printer& printer, bool onlySelected,
                       const OrderDocumentHeader& header) {
  QByteArray all;
  for (const OrderItem& item : OrderPrintLayout::linesOf(order, onlySelected)) {
    // One ticket per whole unit; a fraction of a unit is a ticket of its own.
    const int units = std::max(1, int(std::ceil(item.amount - 1e-9)));
    for (int unit = 1; unit <= units; ++unit) {
      OrderDocumentWriter doc(OrderPrintLayout::lineWidth(printer), header);
      writeOrderHeading(doc, order, header);
      doc.rule();
      doc.raw(kAlignCentre);
      doc.title(item.name);
      doc.raw(kAlignCentre);
      doc.line(QStringLiteral("%1/%2").arg(unit).arg(units));
      doc.raw(kAlignLeft);
      writeAddOnLines(doc, item);
      doc.pair(Translations::tr(QStringLiteral("total")), doc.money(item.totalItem() / units));
      doc.end(true);
      all += doc.take();
    }
  }
  return all;
}

}  // namespace

int OrderPrintLayout::lineWidth(const Printer& printer) {
  return printer.printerSize.startsWith(QStringLiteral("80")) ? 48 : 32;
}

QByteArray OrderPrintLayout::toCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\n') {
      out += '\n';
    } else if (u < 0x20 || (u >= 0x7F && u < 0xA0 && !windows1252Specials().contains(u))) {
      continue;  // control characters never reach the printer
    } else if (u == 0xA0 || u == 0x202F) {
      out += ' ';
    } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out += char(u);
    } else if (auto it = windows1252Specials().constFind(u); it != windows1252Specials().cend()) {
      out += *it;
    } else if (c.isLowSurrogate()) {
      continue;  // the high half already wrote its "?"
    } else {
      out += '?';
    }
  }
  return out;
}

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

QByteArray OrderPrintLayout::build(OrderDocumentKind kind, const Order& order,
                                   const Printer& printer, bool onlySelected,
                                   const OrderDocumentHeader& header) {
  switch (kind) {
    case OrderDocumentKind::receipt:
      return receiptBytes(order, printer, onlySelected, header);
    case OrderDocumentKind::kitchen:
      return kitchenBytes(order, printer, onlySelected, header);
    case OrderDocumentKind::tickets:
      return ticketBytes(order, printer, onlySelected, header);
  }
  return {};
}

}  // namespace zunaro
