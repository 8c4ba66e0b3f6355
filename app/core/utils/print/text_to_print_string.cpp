#include "utils/print/text_to_print_string.h"

#include <QStringList>

#include "models/company.h"
#include "models/order.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"

namespace zunaro {
namespace {

QString money(double value) {
  return CurrencyInputMask::formatDouble(value);
}

QString line(const char* key, double value) {
  return Translations::tr(QLatin1String(key)) + QStringLiteral(": ") + money(value);
}

// Line breaks and tabs typed into names would break the layout.
QString oneLine(QString text) {
  for (QChar& c : text) {
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      c = QLatin1Char(' ');
    }
  }
  return text.simplified();
}

}  // namespace

QString TextToPrintString::generateReceiptText(const Order& order, const Company& company) {
  QStringList out;
  if (!company.name.trimmed().isEmpty()) out << QStringLiteral("*%1*").arg(oneLine(company.name));
  out << Translations::tr(QStringLiteral("pedido")) + QStringLiteral(": ") + oneLine(order.name);
  out << QString();
  for (const OrderItem& item : order.items) {
    out << QStringLiteral("%1x %2 - %3")
               .arg(QuantityFormatter::format(item.amount), oneLine(item.name),
                    money(item.totalItem()));
  }
  out << QString();
  out << line("subtotal", order.totalItems());
  if (order.totalService() > 0) out << line("taxa_de_servico", order.totalService());
  if (order.peoplesCouvert > 0 && order.couvertValue > 0) {
    out << line("couvert_artistico", order.couvertValue * double(order.peoplesCouvert));
  }
  if (order.deliveryValue > 0) out << line("entrega", order.deliveryValue);
  if (order.resolveDiscountValue() > 0) out << line("desconto", order.resolveDiscountValue());
  out << line("total", order.total() - order.resolveDiscountValue());
  if (order.totalPayd() > 0) out << line("valor_pendente", order.pendingTotal());
  return out.join(QLatin1Char('\n'));
}

}  // namespace zunaro
