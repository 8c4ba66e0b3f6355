/*
 * Turns an order into a plain text receipt, collecting lines in a list and joining them at the
 * end. generateReceiptText walks the order from heading to totals and uses formatProductLineText
 * for the first line of each item; the small helpers handle labels, money and quantities. Amounts
 * come from the order's own methods, apart from the unit or multiplied prices of items, options
 * and add-ons. The configuration may be absent, and every use of it is guarded.
 */
#include "utils/print/text_to_print_string.h"

#include <QStringList>

#include <cmath>

#include "models/configuration.h"
#include "models/order.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/date_utils_app.h"
#include "utils/print/print_text.h"
#include "utils/string_extensions.h"

namespace zunaro {
namespace {

QString receiptTr(const char* key) {
  return Translations::tr(QLatin1String(key));
}

// A text from data on one line and without accents; its case is kept.
QString receiptPlain(const QString& text) {
  return StringExtensions::removeDiacritics(PrintText::sanitize(text));
}

// A missing or blank configured symbol is passed on as no symbol, which leaves the choice to
// CurrencyInputMask.
QString receiptMoney(double value, const PrintContext& context) {
  std::optional<QString> symbol;
  if (context.configuration &&
      !context.configuration->currencySymbol.value_or(QString()).trimmed().isEmpty()) {
    symbol = context.configuration->currencySymbol;
  }
  return CurrencyInputMask::formatDouble(value, false, symbol);
}

QString receiptLabelled(const char* key, const QString& value) {
  return receiptTr(key) + QStringLiteral(": ") + value;
}

// The size limit keeps the callers' cast to qint64 in range, and NaN and infinity are refused for
// the same reason. 2.0 is whole; 2.5 and 1e15 are not.
bool receiptIsWhole(double value) {
  return std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15;
}

// The quantity of a line: whole without decimals, else with a point (1.5).
QString receiptQuantityText(double amount) {
  if (receiptIsWhole(amount)) return QString::number(qint64(amount));
  return QString::number(amount, 'g', QLocale::FloatingPointShortest);
}

// A flavour's share with at least one decimal (1 is 1.0).
QString receiptFlavourAmount(double amount) {
  if (receiptIsWhole(amount)) return QString::number(qint64(amount)) + QStringLiteral(".0");
  return QString::number(amount, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

// The unit price includes the options' extras but not the add-ons, which get lines of their own.
// With a value of 10, extras of 2 and a quantity of 3 it shows 12, or 36 when only totals are
// printed. `config` decides that choice, while the currency symbol comes from the context; a null
// `config` gives the unit price.
QString TextToPrintString::formatProductLineText(const OrderItem& line, const Configuration* config,
                                                 const PrintContext& context) {
  const double unit = line.value + line.optionsExtraUnit();
  const double price = config && config->printOnlyTotalValue ? unit * line.amount : unit;
  return receiptPlain(line.name).toUpper() + QStringLiteral("  ") +
         receiptQuantityText(line.amount) + QStringLiteral("x  ") + receiptMoney(price, context);
}

// Without a configuration the address, item totals, products total and stay time are left out,
// while the service charge is still shown.
QString TextToPrintString::generateReceiptText(const Order& order, const PrintContext& context) {
  const Configuration* config = context.config();
  const bool onlyTotal = config && config->printOnlyTotalValue;
  QStringList out;
  out << (context.company ? receiptPlain(context.company->name).toUpper()
                          : QStringLiteral("TARVIX MOBILE"));
  out << nowFrom(context.clock).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  out << QString();
  out << receiptLabelled("pedido", PrintText::sanitize(order.name));
  if (order.client) out << receiptLabelled("cliente", PrintText::sanitize(order.client->name));
  out << receiptLabelled("tipo", order.resolveDescriptionType());
  out << QString();

  const bool delivery = order.orderType == OrderTypeEnum::delivery;
  if (config && config->printOrderAddress && delivery) {
    out << receiptLabelled("endereco", receiptPlain(order.address)) << QString();
  }
  if (order.paymentMethodDelivery) {
    out << receiptLabelled("forma_de_pagamento", receiptPlain(order.paymentMethodDelivery->name))
        << QString();
  }
  if (order.cashChangeValue > 0) {
    out << receiptLabelled("troco", receiptMoney(order.cashChangeValue, context)) << QString();
  }

  out << receiptTr("produtos");
  for (const OrderItem& line : order.items) {
    out << formatProductLineText(line, config, context);
    if (line.observations && !line.observations->isEmpty()) {
      out << u'*' + receiptLabelled("obs", receiptPlain(*line.observations));
    }
    for (const OrderItemProductFlavor& flavor : line.flavors) {
      // A half share prints as "- 0.5X" after the name, a full one as "- 1.0X".
      out << u'-' + receiptPlain(flavor.name) + QStringLiteral(" - ") +
                 receiptFlavourAmount(flavor.amount) + u'X';
    }
    double optionsExtra = 0;
    for (const OrderItemOption& option : line.options) {
      QString text = u'>' + receiptPlain(option.groupName) + QStringLiteral(": ");
      if (option.amount >= 2) text += QString::number(option.amount) + QStringLiteral("x ");
      text += receiptPlain(option.optionName);
      if (option.extraValue > 0) {
        // Multiplied by the option's own amount, not by the line's quantity: an extra of 2 chosen
        // 3 times shows 6 when only totals are printed, else 2.
        const double extra =
            onlyTotal ? option.extraValue * double(option.amount) : option.extraValue;
        text += QStringLiteral(" - ") + receiptMoney(extra, context);
      }
      // This sum does count the line's quantity, but it is never printed; it only tells the item
      // total below whether any option cost extra.
      optionsExtra += option.extraValue * double(option.amount) * line.amount;
      out << text;
    }
    for (const OrderItemAdditional& addOn : line.additionals) {
      QString text = QStringLiteral("  +");
      // A count is written from 2 up, so a single add-on shows just its name. Its price is printed
      // even when it is zero.
      text += addOn.amount < 2
                  ? receiptPlain(addOn.name)
                  : QString::number(addOn.amount) + QStringLiteral("x ") + receiptPlain(addOn.name);
      const double value = onlyTotal ? addOn.value * double(addOn.amount) : addOn.value;
      out << text + QStringLiteral(" - ") + receiptMoney(value, context);
    }
    // The item total appears only when it can differ from the price on the product line: quantity
    // above 1, add-ons, or paid options. With only totals printed, it is left out.
    if (config && config->printItemTotalizer && !onlyTotal &&
        (line.amount > 1 || !line.additionals.empty() || optionsExtra > 0)) {
      out << QStringLiteral("  -") +
                 receiptLabelled("total_item", receiptMoney(line.totalItem(), context));
    }
    out << QString();
  }

  if (!order.payments.empty()) {
    out << receiptTr("pagamentos");
    for (const Payment& payment : order.payments) {
      // A payment without a method, or whose method has an empty name, is still listed, under the
      // "nao_informado" label.
      const bool named = payment.paymentMethod && !payment.paymentMethod->name.isEmpty();
      out << (named ? PrintText::sanitize(payment.paymentMethod->name)
                    : receiptTr("nao_informado")) +
                 QStringLiteral(": ") + receiptMoney(payment.value, context);
    }
    // taxPayd() is added here and again to the order's total below, so both figures include it.
    out << receiptLabelled("total_pago",
                           receiptMoney(order.totalPayd() + order.taxPayd(), context));
    out << QString();
  }
  if (config && config->printProductsTotalValue) {
    out << receiptLabelled("total_produtos", receiptMoney(order.totalItems(), context));
  }
  if (order.discount > 0)
    out << receiptLabelled("descontos", receiptMoney(order.resolveDiscountValue(), context));
  if (order.servicePercentage > 0 && !(config && config->hideServicePercentage)) {
    // Without a configuration an empty optional stands in; binding it to a const reference keeps
    // the temporary alive to the end of the block. A missing or empty description falls back to
    // the translated label.
    const std::optional<QString>& described =
        config ? config->servicePercentageDescription : std::optional<QString>();
    const QString label = described && !described->isEmpty() ? receiptPlain(*described)
                                                             : receiptTr("taxa_de_servico");
    out << label + QStringLiteral(": ") + receiptMoney(order.totalService(), context);
  }
  // Delivery orders show the fee even when it is zero; other types never show it.
  if (delivery) out << receiptLabelled("frete", receiptMoney(order.deliveryValue, context));
  out << receiptLabelled("total", receiptMoney(order.total() + order.taxPayd(), context));
  out << receiptLabelled("total_a_pagar", receiptMoney(order.pendingTotal(), context));
  if (config && config->printClientStayTime && order.origin != QStringLiteral("online_menu")) {
    // An order that is not closed yet is measured up to the context's clock. Both ends are in
    // local time.
    const QDateTime end = order.closeDate ? order.closeDate->toLocalTime() : nowFrom(context.clock);
    out << QString()
        << receiptLabelled("permanencia", DateUtilsApp::calculateTimeDifference(
                                              order.createdAt.toLocalTime(), end));
  }
  // Trimming drops blank lines at the ends, including the first one left by a company with an
  // empty name; the blank lines between sections stay.
  return out.join(u'\n').trimmed();
}

}  // namespace zunaro
