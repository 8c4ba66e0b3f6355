/*
 * Checks the enums' readers, tables and labels. Text to member is driven by enum_readers.json:
 * each section names a reader, readers() supplies the function for that name, and form() turns the
 * answer into JSON for comparison. Member to text is checked by expectTable, which compares each
 * table row by row with literal names, wire strings and label keys. The remaining tests cover
 * single lookups, the print filter's matching rules and, at compile time, which enums have no wire
 * text or label at all.
 */
#include "settings_records_fixtures.h"

#include "utils/enum/audit_log_action_enum.h"
#include "utils/enum/audit_log_entity_type_enum.h"
#include "utils/enum/auto_print_items_scope_enum.h"
#include "utils/enum/auto_print_layout_enum.h"
#include "utils/enum/auto_print_order_filter_enum.h"
#include "utils/enum/auto_print_origin_filter_enum.h"
#include "utils/enum/coupon_benefit_type_enum.h"
#include "utils/enum/coupon_status_enum.h"
#include "utils/enum/half_and_half_valuation.h"
#include "utils/enum/credit_orders_date_param.h"
#include "utils/enum/credit_orders_status_filter.h"
#include "utils/enum/order_by_enum.h"
#include "utils/enum/order_origin_enum.h"
#include "utils/enum/order_sort_type.h"
#include "utils/enum/order_status_enum.h"
#include "utils/enum/order_type_enum.h"
#include "utils/enum/order_update_reason_enum.h"
#include "utils/enum/payment_gateway_enum.h"
#include "utils/enum/payment_method_type_enum.h"
#include "utils/enum/prepaid_movement_type_enum.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/enum/print_model_enum.h"
#include "utils/enum/printer_speed_enum.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace zunaro;
using settings_records_test::caseName;
using settings_records_test::str;

// Lets a fixture's null reach a reader as "no value", which is a different input from empty text.
std::optional<QString> optText(const Json& v) {
  if (v.is_null()) return std::nullopt;
  return str(v);
}

// Chosen over the plain overload below when a reader returns an optional, because it is the more
// specialised template. A reader that finds no member then shows up as null, and one with a
// fallback shows up as that fallback.
template <class E>
Json form(const std::optional<E>& v) {
  if (!v) return nullptr;
  return jsonString(toString(*v));
}
template <class E>
Json form(E v) {
  return jsonString(toString(v));
}

// Each reader under the name the fixture uses; the answer is the member's
// text form, or null.
const std::map<std::string, std::function<Json(const Json&)>>& readers() {
  // Built once, on the first call, and returned by reference. The lookup further down depends on
  // that: its find() and end() iterators have to come from the same map. The lambdas capture
  // nothing, so they can live as long as the table does.
  static const std::map<std::string, std::function<Json(const Json&)>> table{
      {"OrderTypeEnum.fromString",
       [](const Json& in) { return form(orderTypeEnumFromString(str(in))); }},
      {"OrderStatusEnum.fromString",
       [](const Json& in) { return form(orderStatusEnumFromString(optText(in))); }},
      {"OrderOriginEnum.fromString",
       [](const Json& in) { return form(orderOriginEnumFromString(str(in))); }},
      {"OrderSortType.fromString",
       [](const Json& in) { return form(orderSortTypeFromString(str(in))); }},
      {"OrderUpdateReasonEnum.fromString",
       [](const Json& in) { return form(orderUpdateReasonEnumFromString(optText(in))); }},
      {"PaymentMethodTypeEnum.fromApi",
       [](const Json& in) { return form(paymentMethodTypeEnumFromApi(str(in))); }},
      {"PaymentGatewayEnum.fromString",
       [](const Json& in) { return form(paymentGatewayEnumFromString(optText(in))); }},
      {"AuditLogActionEnum.fromValue",
       [](const Json& in) { return form(auditLogActionEnumFromValue(optText(in))); }},
      {"AuditLogEntityTypeEnum.fromValue",
       [](const Json& in) { return form(auditLogEntityTypeEnumFromValue(optText(in))); }},
      {"CreditOrdersStatusFilter.fromString",
       [](const Json& in) { return form(creditOrdersStatusFilterFromString(str(in))); }},
      {"CreditOrdersDateParam.fromString",
       [](const Json& in) { return form(creditOrdersDateParamFromString(str(in))); }},
      {"OrderByEnum.fromName",
       [](const Json& in) { return form(products::orderByEnumFromName(str(in))); }},
      {"PrintLocaleEnumExtension.fromString",
       [](const Json& in) { return form(PrintLocaleEnumExtension::fromString(str(in))); }},
      {"PrinterSpeedEnumExtension.fromChunkSize",
       [](const Json& in) {
         // This reader works on a number, so its fixture inputs have to be JSON integers.
         return form(PrinterSpeedEnumExtension::fromChunkSize(in.as_int64()));
       }},
      {"AutoPrintLayoutEnum.fromString",
       [](const Json& in) { return form(autoPrintLayoutEnumFromString(str(in))); }},
      {"AutoPrintOrderFilterEnum.fromString",
       [](const Json& in) { return form(autoPrintOrderFilterEnumFromString(str(in))); }},
      {"AutoPrintOriginFilterEnum.fromString",
       [](const Json& in) { return form(autoPrintOriginFilterEnumFromString(str(in))); }},
      {"AutoPrintItemsScopeEnum.fromString",
       [](const Json& in) { return form(autoPrintItemsScopeEnumFromString(str(in))); }},
      {"CouponBenefitTypeEnum.fromValue",
       [](const Json& in) { return form(couponBenefitTypeEnumFromValue(in)); }},
  };
  return table;
}

TEST(EnumReaders, FixtureCasesReadToTheirMembersOrFallBacks) {
  const Json fixture = settings_records_test::loadFixture(QStringLiteral("enum_readers.json"));
  ASSERT_TRUE(fixture.is_object());
  for (const auto& [reader, cases] : fixture.as_object()) {
    // The map is keyed by std::string, so the fixture's key is copied into one before the lookup.
    const std::string name(reader);
    const auto found = readers().find(name);
    // Fatal, because the loop below calls through the iterator, which must not be the end of the
    // map.
    ASSERT_NE(found, readers().end()) << "no reader named " << name;
    for (const Json& c : cases.as_array()) {
      // Both sides are compared as written JSON, so a reader's null matches only an expected null
      // and never the text of a member.
      EXPECT_EQ(writeJson(found->second(c.at("input"))), writeJson(c.at("expected")))
          << name << ": " << caseName(c);
    }
  }
  // Every reader is exercised by the fixture.
  EXPECT_EQ(fixture.as_object().size(), readers().size());
}

// Each expected row holds the member's name, its wire string and its label key, in that order. The
// type name is used both to build the full text form, such as "OrderTypeEnum.delivery", and to
// label failures.
template <class E, std::size_t N>
void expectTable(const std::array<enum_table::Entry<E>, N>& table,
                 std::initializer_list<std::array<const char*, 3>> expected, const char* type) {
  // Stops before table[i] could run past the end. It only leaves this helper, so the calls that
  // follow it in the test still run.
  ASSERT_EQ(table.size(), expected.size()) << type;
  std::size_t i = 0;
  for (const auto& row : expected) {
    const auto& e = table[i];
    // A member's numeric value has to equal its row number. Swapping two rows, or adding an enum
    // member without its row in the same place, fails here.
    EXPECT_EQ(static_cast<std::size_t>(e.value), i) << type << " index of " << row[0];
    // The call is unqualified, so for an enum in the products namespace toString is found through
    // its argument's type.
    EXPECT_EQ(toString(e.value), QString::fromLatin1(type) + "." + row[0]) << type;
    EXPECT_EQ(enum_table::text(e.wire), QString::fromLatin1(row[1])) << type << "." << row[0];
    EXPECT_EQ(enum_table::text(e.labelKey), QString::fromLatin1(row[2])) << type << "." << row[0];
    ++i;
  }
}

TEST(EnumTables, MembersInOrderWithWireStringsAndLabelKeys) {
  // Quick sale and withdrawal share the label key "retirada", so a label key cannot be turned back
  // into a member.
  expectTable(kOrderTypeEnumTable,
              {{{"withdrawal", "withdrawal", "retirada"}},
               {{"delivery", "delivery", "delivery"}},
               {{"local", "local", "local"}},
               {{"table", "table", "mesa"}},
               {{"quickSale", "quickSale", "retirada"}}},
              "OrderTypeEnum");
  expectTable(kOrderStatusEnumTable,
              {{{"pending", "pending", "status_pendente"}},
               {{"opened", "opened", "status_em_preparo"}},
               {{"canceled", "canceled", "status_cancelado"}},
               {{"archived", "archived", "arquivados"}},
               {{"closed", "closed", "fechado"}},
               {{"delivering", "delivering", "status_saiu_para_entrega"}},
               {{"withdrawal", "withdrawal", "aguardando_retirada"}}},
              "OrderStatusEnum");
  // Wire strings follow no single rule. Here creditCard is sent as credit_card, whereas quickSale
  // above keeps its camel case, so the strings are spelled out instead of being derived from the
  // names.
  expectTable(kPaymentMethodTypeEnumTable,
              {{{"creditCard", "credit_card", "cartao_de_credito"}},
               {{"debitCard", "debit_card", "cartao_de_debito"}},
               {{"cash", "cash", "dinheiro"}},
               {{"pix", "pix", "pix"}},
               {{"prepaidCredit", "prepaid_credit", "credito_pre_pago"}},
               {{"other", "other", "outro"}}},
              "PaymentMethodTypeEnum");
  expectTable(kPrintLocaleEnumTable,
              {{{"all", "all", "todos_os_locais"}},
               {{"kitchen", "kitchen", "cozinha"}},
               {{"bar", "bar", "bar"}},
               {{"grill", "grill", "churrasqueira"}},
               {{"cellar", "cellar", "adega"}},
               {{"ice_cream_shop", "ice_cream_shop", "sorveteria"}},
               {{"pizzeria", "pizzeria", "pizzaria"}},
               {{"other", "other", "outro"}}},
              "PrintLocaleEnum");
  // The third member is called register_ in code because register is a reserved word in C++; its
  // text and wire forms carry no underscore.
  expectTable(products::kOrderByEnumTable,
              {{{"nameAsc", "nameAsc", "nome_crescente"}},
               {{"nameDesc", "nameDesc", "nome_decrescente"}},
               {{"register", "register", "data_de_cadastro"}},
               {{"userOrder", "userOrder", "definida_pelo_usuario"}}},
              "OrderByEnum");
  expectTable(kCouponBenefitTypeEnumTable,
              {{{"percent", "percent", "cupom_porcentagem"}},
               {{"fixed", "fixed", "cupom_valor_fixo"}},
               {{"freeShipping", "free_shipping", "cupom_frete_gratis"}}},
              "CouponBenefitTypeEnum");
  // The wire column is filled with the member names, although this enum has no toWire to read it,
  // as the static_assert further down requires.
  expectTable(kCouponStatusEnumTable,
              {{{"active", "active", "ativo"}},
               {{"inactive", "inactive", "inativo"}},
               {{"scheduled", "scheduled", "cupom_agendado"}},
               {{"expired", "expired", "cupom_expirado"}},
               {{"exhausted", "exhausted", "cupom_esgotado"}}},
              "CouponStatusEnum");
  expectTable(kAutoPrintOriginFilterEnumTable,
              {{{"system", "system", "sistema"}},
               {{"onlineMenu", "onlineMenu", "cardapio_digital"}},
               {{"all", "all", "todasAsOrigens"}}},
              "AutoPrintOriginFilterEnum");
}

TEST(EnumLabels, StatusProvidersDifferOnlyForClosed) {
  // Walking the table brings a newly added status into the check without a change here. For
  // closed, the client sees "status_finalizado", while the general label is "fechado"; any other
  // status must give the same key from both functions.
  for (const auto& e : kOrderStatusEnumTable) {
    if (e.value == OrderStatusEnum::closed) {
      EXPECT_EQ(clientLabelKey(e.value), "status_finalizado");
    } else {
      EXPECT_EQ(clientLabelKey(e.value), labelKey(e.value)) << toString(e.value).toStdString();
    }
  }
  // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(kUnknownOrderStatusText, "Status Desconhecido");
}

TEST(EnumLabels, PrintLocaleDescriptionOfNothingIsEverySector) {
  // No sector and the member "all" share one label, so a record without a print location is
  // described as printing everywhere.
  EXPECT_EQ(PrintLocaleEnumExtension::descriptionKey(std::nullopt), "todos_os_locais");
  EXPECT_EQ(PrintLocaleEnumExtension::descriptionKey(PrintLocaleEnum::all), "todos_os_locais");
  EXPECT_EQ(PrintLocaleEnumExtension::descriptionKey(PrintLocaleEnum::grill), "churrasqueira");
  const auto options = PrintLocaleEnumExtension::getAllOptions();
  // Eight options match the eight rows of the print locale table. The check is fatal because
  // front() and back() need a list that is not empty.
  ASSERT_EQ(options.size(), 8u);
  EXPECT_EQ(options.front(), PrintLocaleEnum::all);
  EXPECT_EQ(options.back(), PrintLocaleEnum::other);
}

TEST(AutoPrintOrderFilter, MatchesOrderTypes) {
  struct Case {
    const char* name;
    AutoPrintOrderFilterEnum filter;
    OrderTypeEnum type;
    bool expected;
  };
  // The table filter also takes local orders but not quick sales, which have a filter of their
  // own. Withdrawal belongs with delivery, so the quick sale filter refuses it even though the two
  // order types share a label.
  const Case cases[] = {
      {"table takes local", AutoPrintOrderFilterEnum::table, OrderTypeEnum::local, true},
      {"table takes table", AutoPrintOrderFilterEnum::table, OrderTypeEnum::table, true},
      {"table refuses quick sale", AutoPrintOrderFilterEnum::table, OrderTypeEnum::quickSale,
       false},
      {"delivery filter takes withdrawal", AutoPrintOrderFilterEnum::deliveryWithdrawal,
       OrderTypeEnum::withdrawal, true},
      {"delivery filter refuses table", AutoPrintOrderFilterEnum::deliveryWithdrawal,
       OrderTypeEnum::table, false},
      {"quick sale takes quick sale", AutoPrintOrderFilterEnum::quickSale, OrderTypeEnum::quickSale,
       true},
      {"quick sale refuses withdrawal", AutoPrintOrderFilterEnum::quickSale,
       OrderTypeEnum::withdrawal, false},
      {"all takes delivery", AutoPrintOrderFilterEnum::all, OrderTypeEnum::delivery, true},
  };
  for (const Case& c : cases) EXPECT_EQ(matches(c.filter, c.type), c.expected) << c.name;
}

// Covers the direction from speed to chunk size; the way back, fromChunkSize, is run through
// readers() with the fixture's numbers.
TEST(PrinterSpeed, ChunkSizes) {
  EXPECT_EQ(PrinterSpeedEnumExtension::chunkSize(PrinterSpeedEnum::low), 32);
  EXPECT_EQ(PrinterSpeedEnumExtension::chunkSize(PrinterSpeedEnum::normal), 128);
  EXPECT_EQ(PrinterSpeedEnumExtension::chunkSize(PrinterSpeedEnum::high), 256);
}

// A member that is never sent has no wire text to call; one without labels
// has no label key.
template <class E>
concept HasWire = requires(E e) {
  toWire(e);
};
template <class E>
concept HasLabelKey = requires(E e) {
  labelKey(e);
};
// A call that must not compile cannot be tried in a running test, so its absence is asserted here
// and a breach stops the build. Giving one of the negated enums a toWire or labelKey means
// changing these lines too.
static_assert(!HasWire<CouponStatusEnum>);
// OrderByEnum lives in the products namespace, so its functions are found through the argument's
// type and need no using declaration.
static_assert(HasWire<OrderTypeEnum> && HasWire<products::OrderByEnum>);
static_assert(!HasLabelKey<AuditLogActionEnum> && !HasLabelKey<OrderSortType>);
static_assert(HasLabelKey<PrepaidMovementTypeEnum> && HasLabelKey<products::OrderByEnum>);

TEST(EnumTexts, EachEnumReadsItsOwnTable) {
  struct Case {
    const char* name;
    QString got;
    const char* expected;
  };
  // The texts are computed while the array is being built, so each row pairs a finished result
  // with its literal. The rows favour members whose name, wire string and label differ, such as
  // prepaidCredit, "prepaid_credit" and "credito_pre_pago", because a lookup in the wrong column
  // or table would show there.
  const Case cases[] = {
      {"quick sale keeps its name on the wire", toWire(OrderTypeEnum::quickSale), "quickSale"},
      {"prepaid credit is sent in snake case", toWire(PaymentMethodTypeEnum::prepaidCredit),
       "prepaid_credit"},
      {"catalogue order by register", products::toWire(products::OrderByEnum::register_),
       "register"},
      {"catalogue order label", products::labelKey(products::OrderByEnum::userOrder),
       "definida_pelo_usuario"},
      {"catalogue order text form", toString(products::OrderByEnum::register_),
       "OrderByEnum.register"},
      {"half and half with product", toWire(HalfAndHalfValuation::sumWithProduct),
       "sum_with_product"},
      {"audit entity order item", toWire(AuditLogEntityTypeEnum::orderItem), "order_item"},
      {"every origin label", labelKey(AutoPrintOriginFilterEnum::all), "todasAsOrigens"},
      {"print model stored name", PrintModelEnumExtension::storedName(PrintModelEnum::ticket),
       "ticket"},
      {"print model label key", PrintModelEnumExtension::labelKey(PrintModelEnum::receipt),
       "recibo"},
      {"coupon status text form", toString(CouponStatusEnum::exhausted),
       "CouponStatusEnum.exhausted"},
      {"prepaid movement text form", toString(PrepaidMovementTypeEnum::reversal),
       "PrepaidMovementTypeEnum.reversal"},
      {"manual debit label", labelKey(PrepaidMovementTypeEnum::debit), "debito_manual"},
      {"deposit label", labelKey(PrepaidMovementTypeEnum::deposit), "carga_de_credito"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromLatin1(c.expected)) << c.name;
}

TEST(EnumReaders, PrepaidMovementTypeIsExactWithOtherForTheRest) {
  struct Case {
    const char* input;
    PrepaidMovementTypeEnum expected;
  };
  // Matching is by exact text: "Deposit" differs from "deposit" only in case and still gives
  // other. Empty and unknown texts end there too, so the reader always returns a member and a
  // movement of a new type can still be read.
  const Case cases[] = {
      {"deposit", PrepaidMovementTypeEnum::deposit},
      {"consumption", PrepaidMovementTypeEnum::consumption},
      {"debit", PrepaidMovementTypeEnum::debit},
      {"reversal", PrepaidMovementTypeEnum::reversal},
      {"Deposit", PrepaidMovementTypeEnum::other},
      {"other", PrepaidMovementTypeEnum::other},
      {"", PrepaidMovementTypeEnum::other},
      {"refund", PrepaidMovementTypeEnum::other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prepaidMovementTypeEnumFromString(QString::fromLatin1(c.input)), c.expected)
        << c.input;
  }
}

}  // namespace
