/*
 * Writes the customer's receipt from the logo down to a Pix code for the amount due. ReceiptWriter
 * does this through one EscPos, and its steps share the body style, the line width and the
 * configuration. totals() also stores the pending amount that pix() reads, so it has to run first.
 * Logo and Pix code are built in a branch of the writer and adopted only when they succeed. Lines
 * that do not fit go to the document's error toasts, a failed code to its warning toasts.
 */
#include "utils/print/order_receipt.h"

#include <QDateTime>

#include <cmath>

#include "models/configuration.h"
#include "pix/pix_generator.h"
#include "utils/money.h"
#include "utils/print/order_document_parts.h"
#include "utils/print/receipt_logo.h"
#include "utils/quantity_formatter.h"

namespace zunaro {
namespace {

using namespace order_document_parts;

class ReceiptWriter {
 public:
  ReceiptWriter(EscPos& pos, PrintDocument& document, const Order& order, const Printer& printer,
                bool onlySelected, const PrintContext& context)
      : pos_(pos),
        document_(document),
        order_(order),
        printer_(printer),
        onlySelected_(onlySelected),
        context_(context),
        config_(context.config()),
        paper80_(OrderPrintFormat::is80mm(printer)),
        body_(OrderPrintFormat::getFontSize(printer)),
        width_(OrderPrintFormat::lineSize(body_, paper80_)) {}

  void write() {
    logo();
    pos_.raw(QByteArray("\x1b\x61\x01", 3));
    pos_.text(companyTitle(context_, QStringLiteral("TARVIX MOBILE")),
              OrderPrintFormat::getFontSizeCompanyName(printer_));
    header();
    pos_.text(QStringLiteral("\n") + documentLabel("produtos"),
              restyled(body_, true, PosAlign::center));
    // groupedItems() is given the selection; the plain list has to be filtered here.
    if (flag(&Configuration::groupItensOnPrint)) {
      for (const OrderItem& item : order_.groupedItems(onlySelected_)) lineBlock(item);
    } else {
      for (const OrderItem& item : order_.items) {
        if (!onlySelected_ || item.isSelected) lineBlock(item);
      }
    }
    coverCharge();
    payments();
    pos_.text(QString(), body_);
    totals();
    stayTime();
    pos_.text(QStringLiteral("\n") + printedAt(context_), plainStyle(PosAlign::center));
    pix();
    OrderPrintFormat::_cutOrFeed(pos_, printer_);
  }

 private:
  // Every flag reads as false without a configuration. The options that print something are then
  // off, and the options that hide something leave their sections visible.
  bool flag(bool Configuration::*member) const { return config_ && config_->*member; }

  void body(const QString& text, bool bold = false, PosAlign align = PosAlign::left) {
    pos_.text(text, restyled(body_, bold, align));
  }
  // The value is written as it comes, so the caller has to clean it first; value() below may take
  // raw text because its formatter cleans it.
  void labelled(const char* key, const QString& cleanedValue, PosAlign align = PosAlign::left) {
    body(documentLabel(key) + QStringLiteral(": ") + cleanedValue, false, align);
  }
  void value(const QString& text, double amount, bool bold = false,
             PosAlign align = PosAlign::left) {
    body(OrderPrintFormat::formatSingleLineValue(text, width_, amount, context_,
                                                 &document_.errorToasts),
         bold, align);
  }

  // Left out without a word when it is missing, undecodable or too large.
  void logo() {
    if (!flag(&Configuration::printLogoOnOrder)) return;
    std::optional<QImage> picture = context_.logoPicture;
    if (!picture && context_.logo) picture = ReceiptLogo::prepare(*context_.logo, paper80_);
    if (!picture || picture->isNull()) return;
    EscPos part = pos_.branch();
    ReceiptLogo::_logoBytesFor(part, *picture, printer_);
    // The limit is tested on the branch, so an oversized logo is dropped before a byte of it
    // reaches the receipt.
    if (part.bytes().size() > ReceiptLogo::kMaxBytes) return;
    pos_.adopt(std::move(part));
    pos_.feed(1);
  }

  void header() {
    if (flag(&Configuration::printPhoneDocument) && context_.company) {
      const Company& company = *context_.company;
      if (company.phone && !company.phone->isEmpty()) {
        labelled("telefone", PrintText::cleaned(*company.phone), PosAlign::center);
      }
      if (!company.document.isEmpty()) {
        body(PrintText::cleaned(company.document), false, PosAlign::center);
      }
    }
    if (flag(&Configuration::printAttendantOnReceipt)) {
      body(QStringLiteral("\n") + documentLabel("atendente") + QStringLiteral(": ") +
           PrintText::cleaned(context_.user ? context_.user->name : QString()));
    }
    labelled("pedido", PrintText::cleaned(order_.name));
    if (order_.client) labelled("cliente", PrintText::cleaned(order_.client->name));
    labelled("tipo", OrderPrintFormat::_getOrderTypeText(order_));
    if (flag(&Configuration::printOrderAddress) && !order_.address.isEmpty() &&
        order_.orderType == OrderTypeEnum::delivery) {
      labelled("endereco", PrintText::cleaned(order_.address));
    }
    if (order_.paymentMethodDelivery) {
      labelled("forma_pagamento_abreviada", PrintText::cleaned(order_.paymentMethodDelivery->name));
    }
    if (order_.cashChangeValue > 0) {
      labelled("troco", OrderPrintFormat::moneyText(order_.cashChangeValue, context_));
    }
  }

  void lineBlock(const OrderItem& item) {
    // The unit price takes in optionsExtraUnit() but not the add-ons, which print their own
    // amounts below.
    body(OrderPrintFormat::formatProductLine(config_, width_, item.name, item.amount,
                                             item.value + item.optionsExtraUnit(), context_,
                                             &document_.errorToasts));
    for (const OrderItemProductFlavor& flavor : item.flavors) {
      body(OrderPrintFormat::formatFlavor(flavor.name, width_, flavor.amount,
                                          &document_.errorToasts));
    }
    for (const OrderItemOption& option : item.options) {
      // The count shows from 2 up: two of an option give ">Molho: 2xAlho", a single one ">Molho:
      // Alho".
      const QString text =
          QStringLiteral(">") + option.groupName + QStringLiteral(": ") +
          (option.amount >= 2 ? QString::number(option.amount) + u'x' : QString()) +
          option.optionName;
      // An option with an extra price of 1.50 taken twice prints 3.00. One without goes through
      // formatSingleLineName(), which puts a space in front and adds no dots or money.
      if (option.extraValue > 0) {
        value(text, option.extraValue * double(option.amount));
      } else {
        body(OrderPrintFormat::formatSingleLineName(std::nullopt, config_, text, width_,
                                                    &document_.errorToasts));
      }
    }
    for (const OrderItemAdditional& addOn : item.additionals) {
      const QString name = addOn.name;
      // One add-on prints "+Bacon", three print "+3x Bacon". The name is filled in last, so a "%"
      // in it is not taken for a placeholder.
      const QString text = addOn.amount < 2 ? QStringLiteral("+") + name
                                            : QStringLiteral("+%1x %2").arg(addOn.amount).arg(name);
      // The item's own amount does not enter: 3 add-ons at 2.50 print 7.50 even on a line of 2
      // items.
      value(text, addOn.value * double(addOn.amount));
    }
    if (!flag(&Configuration::hideObservationsOnReceipt) && item.observations &&
        !item.observations->isEmpty()) {
      body(QStringLiteral("*") + documentLabel("obs") + QStringLiteral(": ") +
           PrintText::cleaned(*item.observations));
    }
    // The total is printed only where it can tell more than the price line: more than one unit,
    // add-ons, or an option total above zero.
    if (flag(&Configuration::printItemTotalizer) &&
        (item.amount > 1 || !item.additionals.empty() || item.totalOptions() > 0)) {
      value(QStringLiteral(" -") + documentLabel("total_item"), item.totalItem(), true);
    }
  }

  // In the plain style whatever the body style.
  void coverCharge() {
    if (order_.peoplesCouvert <= 0 || !(order_.couvertValue > 0)) return;
    const PosStyles plain = plainStyle();
    // The width is taken from the plain style, since width_ belongs to the body and is half as
    // large when the body doubles its width.
    pos_.text(OrderPrintFormat::formatProductLine(
                  config_, OrderPrintFormat::lineSize(plain, paper80_),
                  documentLabel("couvert_artistico"), double(order_.peoplesCouvert),
                  order_.couvertValue, context_, &document_.errorToasts),
              plain);
  }

  void payments() {
    if (order_.payments.empty() || flag(&Configuration::hidePrintPartialPayment)) return;
    body(QStringLiteral("\n") + documentLabel("pagamentos"), true, PosAlign::center);
    for (const Payment& payment : order_.payments) {
      const bool named = payment.paymentMethod && !payment.paymentMethod->name.isEmpty();
      value(named ? payment.paymentMethod->name : documentLabel("nao_informado"), payment.value);
      if (payment.taxValue > 0 && !payment.isOnline) {
        value(QStringLiteral("   -") + documentLabel("taxa"), payment.taxValue);
      }
    }
    value(documentLabel("total_pago"), order_.totalPayd() + order_.taxPayd(), true,
          PosAlign::center);
  }

  void totals() {
    if (flag(&Configuration::printProductsTotalValue)) {
      value(documentLabel("total_produtos"), order_.totalItems(onlySelected_));
    }
    // The stored discount only decides whether to print; the amount comes from
    // resolveDiscountValue() for the chosen lines.
    if (order_.discount > 0)
      value(documentLabel("descontos"), order_.resolveDiscountValue(onlySelected_));
    if (order_.servicePercentage > 0 && !flag(&Configuration::hideServicePercentage)) {
      const bool described = config_ && config_->servicePercentageDescription &&
                             !config_->servicePercentageDescription->isEmpty();
      value(described ? *config_->servicePercentageDescription : documentLabel("taxa_de_servico"),
            order_.totalService(onlySelected_));
    }
    if (order_.orderType == OrderTypeEnum::delivery && flag(&Configuration::printDeliveryValue)) {
      value(documentLabel("frete"), order_.deliveryValue);
    }
    // Compared in cents: the sums carry binary fractions.
    const double ordered = roundMoney(order_.total(onlySelected_) + order_.taxPayd());
    const double pending = roundMoney(order_.pendingTotal(onlySelected_));
    if (ordered != pending) value(documentLabel("total_pedido"), ordered, true);
    if (pending > 0) value(documentLabel("total_a_pagar"), pending, true);
    // Kept for pix(), so the code asks for the same rounded amount as the line above.
    pending_ = pending;
  }

  void stayTime() {
    if (!flag(&Configuration::printClientStayTime)) return;
    // A closed order is measured up to its closing, so a later print shows the same stay; an open
    // one is measured up to now.
    const QDateTime end =
        order_.closeDate ? order_.closeDate->toLocalTime() : nowFrom(context_.clock);
    const QString stay = PrintText::cleaned(
        DateUtilsApp::calculateTimeDifference(order_.eventDate.toLocalTime(), end));
    body(QStringLiteral("\n") + documentLabel("permanencia"), false, PosAlign::center);
    body(stay, false, PosAlign::center);
  }

  // Only for an amount still due and a key a code can hold; built aside,
  // so a code that cannot be made leaves nothing of itself behind.
  void pix() {
    // flag() is false without a configuration, so config_ can be dereferenced after it.
    if (!flag(&Configuration::pixPrintQrcode) || !config_->pixKey) return;
    const QString key = config_->pixKey->trimmed();
    // A missing key or nothing due is a normal case and gives no warning; the failures further
    // down do.
    if (key.isEmpty() || !(pending_ > 0)) return;
    const QString warning = documentLabel("erro_impressao") + QStringLiteral(" PIX QR Code");
    if (!PixGenerator::keyFits(key)) {
      document_.warningToasts << warning;
      return;
    }
    const Company* company = context_.company ? &*context_.company : nullptr;
    const QString payload = PixGenerator::generate(
        company ? company->city : QString(), company ? company->name : QString(), key,
        company ? std::optional<QString>(company->cep) : std::nullopt,
        OrderReceipt::pixTransactionId(context_), pending_);
    EscPos part = pos_.branch();
    part.text(QStringLiteral("\n"), body_);
    // An empty payload is not sent to qrcode(). The blank line already written went to the branch,
    // so it disappears too and the receipt goes on without the code.
    if (payload.isEmpty() || !part.qrcode(payload.toUtf8())) {
      document_.warningToasts << warning;
      return;
    }
    part.text(QString(), restyled(body_, false, PosAlign::center));
    part.text(documentLabel("instrucoes_pagamento_qrcode"),
              restyled(body_, false, PosAlign::center));
    pos_.adopt(std::move(part));
  }

  EscPos& pos_;
  PrintDocument& document_;
  const Order& order_;
  const Printer& printer_;
  bool onlySelected_;
  const PrintContext& context_;
  const Configuration* config_;
  // Members are initialised in the order they are declared: width_ is computed from paper80_ and
  // body_ and has to stay after them.
  bool paper80_;
  PosStyles body_;
  int width_;
  double pending_{0};
};

}  // namespace

PrintDocument OrderReceipt::generate(const Order& order, const Printer& printer, bool onlySelected,
                                     const PrintContext& context, const PosCodeTables& profile) {
  return buildDocument(profile, false, [&](EscPos& pos, PrintDocument& document) {
    ReceiptWriter(pos, document, order, printer, onlySelected, context).write();
  });
}

QString OrderReceipt::pixTransactionId(const PrintContext& context) {
  // Without a user the company number is 0. The two numbers are simply joined: company 12 at
  // millisecond 1700000000000 gives "121700000000000", so one company's codes differ when made at
  // different milliseconds.
  const qint64 companyId = context.user ? context.user->companyId : 0;
  return QString::number(companyId) + QString::number(nowFrom(context.clock).toMSecsSinceEpoch());
}

}  // namespace zunaro
