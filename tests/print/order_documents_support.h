#pragma once

// Orders, contexts and printers written for the order documents' tests,
// and what a printer makes of their bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

#include "models/configuration.h"
#include "models/order.h"
#include "models/printer.h"
#include "support/esc_pos_decoder.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "utils/print/order_documents.h"
#include "utils/print/print_context.h"

namespace order_documents_test {

using Kind = testing_support::EscPosEvent::Kind;

// The texts in Portuguese while it lives.
struct Portuguese {
  Portuguese() {
    scope.setContextProbe([] { return true; });
    scope.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    zunaro::Translations::setLocalization(&scope);
  }
  ~Portuguese() { zunaro::Translations::setLocalization(nullptr); }
  zunaro::LocalizationScope scope;
};

inline QDateTime printedAt() {
  return QDateTime(QDate(2026, 12, 15), QTime(20, 30, 5));
}

// `left`, dots, `right` on `width` characters: how the value and product
// lines fill their width.
inline QString dotted(const QString& left, const QString& right, int width) {
  return left + QString(width - int(left.size() + right.size()), u'.') + right;
}

// The configuration as the server sends it without any printing key (every
// switch off but the attendant line), in reais.
inline zunaro::Configuration serverConfiguration() {
  zunaro::Configuration config = zunaro::Configuration::fromMap(zunaro::Json(zunaro::JsonObject{}));
  config.currencySymbol = QStringLiteral("R$");
  return config;
}

// Signed in as Maria of the demo restaurant, at printedAt().
inline zunaro::PrintContext signedIn(
    const std::optional<zunaro::Configuration>& config = serverConfiguration()) {
  zunaro::PrintContext context;
  zunaro::Company company;
  company.id = 1;
  company.name = QStringLiteral("Restaurante Demonstração");
  company.phone = QStringLiteral("11987654321");
  company.document = QStringLiteral("11222333000181");
  company.city = QStringLiteral("São Paulo");
  company.cep = QStringLiteral("01310-100");
  context.company = company;
  zunaro::User user;
  user.name = QStringLiteral("Maria");
  user.companyId = 1;
  context.user = user;
  context.configuration = config;
  context.clock = [] { return printedAt(); };
  return context;
}

inline zunaro::Printer printerOf(const QString& size = QStringLiteral("80mm"),
                                 const QString& type = QStringLiteral("network")) {
  zunaro::Printer printer;
  printer.printerType = type;
  printer.printerName = QStringLiteral("Caixa");
  printer.printerSize = size;
  printer.printerFontSize = QStringLiteral("small");
  printer.printerFontSizeKitchen = QStringLiteral("small");
  printer.printerFontSizeCompanyName = QStringLiteral("big");
  printer.hasAutoCut = true;
  return printer;
}

inline zunaro::Product productIn(std::optional<zunaro::PrintLocaleEnum> sector) {
  zunaro::Product product;
  product.printLocale = sector;
  return product;
}

// A half-and-half pizza with a border add-on, and two burgers with two
// option groups (one priced), an add-on and a note.
inline zunaro::Order pizzaAndBurger() {
  zunaro::Order order;
  order.name = QStringLiteral("Mesa 12");
  order.orderType = zunaro::OrderTypeEnum::table;
  zunaro::OrderItem pizza;
  pizza.id = 1;
  pizza.name = QStringLiteral("Pizza Meio a Meio");
  pizza.amount = 1;
  pizza.value = 60;
  pizza.product = productIn(zunaro::PrintLocaleEnum::pizzeria);
  for (const char* name : {"Calabresa", "Quatro Queijos"}) {
    zunaro::OrderItemProductFlavor flavor;
    flavor.name = QString::fromUtf8(name);
    flavor.amount = 0.5;
    pizza.flavors.push_back(flavor);
  }
  zunaro::OrderItemAdditional border;
  border.name = QStringLiteral("Borda de catupiry");
  border.value = 8;
  pizza.additionals.push_back(border);

  zunaro::OrderItem burger;
  burger.id = 2;
  burger.name = QStringLiteral("X-Burguer");
  burger.amount = 2;
  burger.value = 25;
  burger.observations = QStringLiteral("sem cebola");
  burger.product = productIn(zunaro::PrintLocaleEnum::kitchen);
  zunaro::OrderItemOption point;
  point.groupName = QStringLiteral("Ponto da carne");
  point.optionName = QStringLiteral("Ao ponto");
  burger.options.push_back(point);
  zunaro::OrderItemOption sauce;
  sauce.groupName = QStringLiteral("Molho");
  sauce.optionName = QStringLiteral("Barbecue");
  sauce.extraValue = 2;
  burger.options.push_back(sauce);
  zunaro::OrderItemAdditional bacon;
  bacon.name = QStringLiteral("Bacon");
  bacon.value = 4;
  burger.additionals.push_back(bacon);
  order.items = {pizza, burger};
  return order;
}

inline zunaro::Payment paymentOf(double value, const QString& method, double tax = 0,
                                 bool online = false) {
  zunaro::Payment payment;
  payment.value = value;
  payment.taxValue = tax;
  payment.isOnline = online;
  if (!method.isEmpty()) {
    zunaro::PaymentMethod made;
    made.name = method;
    payment.paymentMethod = made;
  }
  return payment;
}

// The decoded document, failing the test when a byte was not understood.
inline testing_support::DecodedEscPos decoded(const zunaro::PrintDocument& document) {
  testing_support::DecodedEscPos out = testing_support::decodeEscPos(document.bytes);
  EXPECT_TRUE(out.ok()) << out.error.toStdString() << "\n" << out.describe().toStdString();
  return out;
}

// The text lines between the opening bytes and the closing cut.
inline QStringList linesOf(const zunaro::PrintDocument& document) {
  return decoded(document).lines();
}

// Compares line lists and shows both when they differ.
inline void expectLines(const QStringList& actual, const QStringList& expected) {
  EXPECT_EQ(actual, expected) << "actual:\n"
                              << actual.join(u'\n').toStdString() << "\nexpected:\n"
                              << expected.join(u'\n').toStdString();
}

}  // namespace order_documents_test
