// The translated labels of enumerations and records: each getter shows the
// text of the current language and follows a change of language.
#include "main/app_scope.h"
#include "models/company_business_hour.h"
#include "models/order.h"
#include "models/user.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/enum/auto_print_items_scope_enum.h"
#include "utils/enum/auto_print_layout_enum.h"
#include "utils/enum/auto_print_order_filter_enum.h"
#include "utils/enum/auto_print_origin_filter_enum.h"
#include "utils/enum/half_and_half_valuation.h"
#include "utils/enum/option_group_selection_type_enum.h"
#include "utils/enum/order_by_enum.h"
#include "utils/enum/order_origin_enum.h"
#include "utils/enum/order_status_enum.h"
#include "utils/enum/payment_method_type_enum.h"
#include "utils/enum/print_locale_enum.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using namespace zunaro;

// Makes a missing label visible in the comparison. In Qt a null QString equals an empty one, so
// falling back to an empty string would hide the difference between "no label" and "empty label".
// The rows for a missing origin and a missing payment type expect this marker in all their
// columns.
QString orDash(const std::optional<QString>& text) {
  return text.value_or(QStringLiteral("<null>"));
}

// Sets the type and leaves the other fields of User at their defaults. The text is matched by
// exact case: "waiter" gives "Garçom", while "ADMIN" in capitals ends at the undefined label.
QString userType(const char* type) {
  User user;
  user.type = QString::fromLatin1(type);
  return user.typeDescription();
}

// The two times are joined by a word of the current language. "08:00:00" and "18:30:00" lose their
// seconds and become "08:00 às 18:30". A text without a colon passes unchanged, and an empty
// closing time still leaves the joining word, so "0800" and "" give "0800 às ".
QString hours(const char* open, const char* close) {
  CompanyBusinessHour hour;
  hour.openTime = QString::fromLatin1(open);
  hour.closeTime = QString::fromLatin1(close);
  return hour.getFormattedTime();
}

// Asks an order for its label with nothing but the type set. A quick sale answers with the pickup
// text, so the label doesn't match the name of the enumerator.
QString orderType(OrderTypeEnum type) {
  Order order;
  order.orderType = type;
  return order.resolveDescriptionType();
}

// One row of the table: a getter and the text it must give in each state of the localization. The
// name becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
struct LabelCase {
  const char* name;
  // A callable and not a finished text, because the test asks again after each change of language.
  // A QString stored here would be fixed while the table is built and could never follow.
  std::function<QString()> label;
  // The three translations are decoded as UTF-8 by the test, so accents may be written directly.
  // The column for the state without a window is decoded as Latin-1 and has to stay plain ASCII.
  const char* ptBr;
  const char* en;
  const char* es;
  // What the getter answers before a window gives a language.
  const char* withoutWindow;
};

// Most rows give one text per language, but some stay the same throughout: an unknown status
// answers "Status Desconhecido" in all columns, and a missing origin has no label at all. The
// status closed appears under two getters on purpose, since one says "Fechado" and the other
// "Finalizado". Before the window is up, translated rows give an identifier-like text such as
// "garcom" instead of "Garçom".
const LabelCase kCases[] = {
    {"QuickSaleOrderShowsPickup", [] { return orderType(OrderTypeEnum::quickSale); }, "Retirada",
     "Pickup", "Retiro", "retirada"},
    {"StatusOpened", [] { return OrderStatusEnumNames::getName(OrderStatusEnum::opened); },
     "Em preparo", "In preparation", "En preparación", "status_em_preparo"},
    {"StatusClosedOnReports", [] { return OrderStatusEnumNames::getName(OrderStatusEnum::closed); },
     "Fechado", "Closed", "Cerrado", "fechado"},
    {"StatusClosedOnTheOrderPanel",
     [] { return OrderStatusEnumClientNames::getName(OrderStatusEnum::closed); }, "Finalizado",
     "Completed", "Finalizado", "status_finalizado"},
    {"StatusFromText",
     [] { return OrderStatusEnumNames::getNameFromString(QStringLiteral("delivering")); },
     "Saiu para entrega", "Out for delivery", "Salió para entrega", "status_saiu_para_entrega"},
    {"ClientStatusFromText",
     [] { return OrderStatusEnumClientNames::getNameClientFromString(QStringLiteral("closed")); },
     "Finalizado", "Completed", "Finalizado", "status_finalizado"},
    {"ClientStatusWithdrawal",
     [] { return OrderStatusEnumClientNames::getName(OrderStatusEnum::withdrawal); },
     "Aguardando retirada", "Awaiting pickup", "Esperando retiro", "aguardando_retirada"},
    {"StatusTextWithCapitalIsUnknown",
     [] { return OrderStatusEnumNames::getNameFromString(QStringLiteral("Closed")); },
     "Status Desconhecido", "Status Desconhecido", "Status Desconhecido", "Status Desconhecido"},
    {"MissingClientStatusIsUnknown",
     [] { return OrderStatusEnumClientNames::getNameClientFromString(std::nullopt); },
     "Status Desconhecido", "Status Desconhecido", "Status Desconhecido", "Status Desconhecido"},
    {"OriginOnlineMenu",
     [] { return orDash(OrderOriginEnumNames::getName(OrderOriginEnum::online_menu)); },
     "Cardápio digital", "Digital Menu", "Menú digital", "cardapio_digital"},
    {"MissingOriginHasNoLabel", [] { return orDash(OrderOriginEnumNames::getName(std::nullopt)); },
     "<null>", "<null>", "<null>", "<null>"},
    {"PaymentCreditCard",
     [] { return orDash(PaymentMethodTypeEnumNames::getName(PaymentMethodTypeEnum::creditCard)); },
     "Cartão de crédito", "Credit card", "Tarjeta de crédito", "cartao_de_credito"},
    {"PaymentPrepaidCredit",
     [] {
       return orDash(PaymentMethodTypeEnumNames::getName(PaymentMethodTypeEnum::prepaidCredit));
     },
     "Crédito pré-pago", "Prepaid credit", "Crédito prepago", "credito_pre_pago"},
    {"MissingPaymentTypeHasNoLabel",
     [] { return orDash(PaymentMethodTypeEnumNames::getName(std::nullopt)); }, "<null>", "<null>",
     "<null>", "<null>"},
    {"CatalogueSortByUser", [] { return products::nameText(products::OrderByEnum::userOrder); },
     "Definida pelo usuário", "Defined by user", "Definida por el usuario",
     "definida_pelo_usuario"},
    {"CatalogueSortNameDescending",
     [] { return products::nameText(products::OrderByEnum::nameDesc); }, "Nome decrescente",
     "Name descending", "Nombre descendente", "nome_decrescente"},
    {"UserOwner", [] { return userType("owner"); }, "Proprietário", "Owner", "Propietario",
     "proprietario"},
    {"UserWaiter", [] { return userType("waiter"); }, "Garçom", "Waiter", "Camarero", "garcom"},
    {"UserTypeInCapitalsIsUndefined", [] { return userType("ADMIN"); }, "Não Definido",
     "Not Defined", "No Definido", "nao_definido"},
    {"HoursWithSecondsShowHoursAndMinutes", [] { return hours("08:00:00", "18:30:00"); },
     "08:00 às 18:30", "08:00 at 18:30", "08:00 a las 18:30", "08:00 as 18:30"},
    {"HoursWithoutColonUnchanged", [] { return hours("0800", ""); }, "0800 às ", "0800 at ",
     "0800 a las ", "0800 as "},
    {"NoSectorIsEveryLocation",
     [] { return PrintLocaleEnumExtension::getDescription(std::nullopt); }, "Todos os locais",
     "All locations", "Todos los lugares", "todos_os_locais"},
    {"SectorIceCreamShop",
     [] { return PrintLocaleEnumExtension::getDescription(PrintLocaleEnum::ice_cream_shop); },
     "Sorveteria", "Ice Cream Shop", "Heladería", "sorveteria"},
    {"RuleLayoutReceipt", [] { return description(AutoPrintLayoutEnum::receipt); }, "Recibo",
     "Receipt", "Recibo", "layout_recibo"},
    {"RuleOrderFilterTables", [] { return description(AutoPrintOrderFilterEnum::table); }, "Mesas",
     "Tables", "Mesas", "pedidos_de_mesa"},
    {"RuleOrderFilterQuickSale", [] { return description(AutoPrintOrderFilterEnum::quickSale); },
     "Venda rápida", "Quick sale", "Venta rápida", "pedidos_venda_rapida"},
    {"RuleEveryOrigin", [] { return description(AutoPrintOriginFilterEnum::all); },
     "Todas as origens", "All sources", "Todos los orígenes", "todasAsOrigens"},
    {"RuleOnlyNewItems", [] { return description(AutoPrintItemsScopeEnum::onlyNew); },
     "Imprimir somente os novos itens", "Print only new items", "Imprimir solo los ítems nuevos",
     "imprimir_somente_novos_itens"},
    {"HalfAndHalfGreatest", [] { return toName(HalfAndHalfValuation::greatest); }, "Maior valor",
     "Highest value", "Mayor valor", "maior_valor"},
    {"HalfAndHalfSum", [] { return toName(HalfAndHalfValuation::sum); }, "Somar valores",
     "Sum values", "Sumar valores", "somar_valores"},
    {"OptionGroupQuantity",
     [] {
       // The result is used directly as a QString, without orDash. For a missing type this getter
       // gives an empty text, unlike the origin and payment getters, which give no value.
       return OptionGroupSelectionTypeEnumExtension::getDescription(
           OptionGroupSelectionTypeEnum::quantity);
     },
     "Quantidade", "Quantity", "Cantidad", "option_group_selection_quantity"},
    {"NoOptionGroupTypeIsEmpty",
     [] { return OptionGroupSelectionTypeEnumExtension::getDescription(std::nullopt); }, "", "", "",
     ""},
};

// Takes one LabelCase per test and undoes the changes of language that reach beyond the test's own
// objects.
class TranslatedLabel : public ::testing::TestWithParam<LabelCase> {
 protected:
  // Runs after the test body, when the AppScope is already destroyed. The two settings below are
  // not held by that scope, so without the reset the last language would carry over into whichever
  // test runs next in the process.
  void TearDown() override {
    Translations::setFormattingLocale(QString());
    // The default locale belongs to the whole process: each QLocale constructed without arguments
    // afterwards takes it.
    QLocale::setDefault(QLocale::c());
  }
};

// The steps build on each other: first a locale without a window, then the window, then English,
// Spanish and Portuguese again. Each row gets a fresh AppScope, so the state without a window is
// really there at the start.
TEST_P(TranslatedLabel, FollowsTheShownLanguage) {
  const LabelCase& c = GetParam();
  AppScope scope;
  // The scope owns this object. The reference stays valid because the scope lives until the end of
  // the test body.
  auto& localization = scope.get<LocalizationScope>();
  // Set before the probe on purpose: choosing a language is not enough, and the getter must still
  // give its text for the state without a window.
  localization.setLocale({"pt", "BR"});
  EXPECT_EQ(c.label(), QString::fromLatin1(c.withoutWindow)) << "before the window is up";

  // From here on the probe reports a window. The Portuguese locale set above takes effect without
  // a second setLocale.
  localization.setContextProbe([] { return true; });
  EXPECT_EQ(c.label(), QString::fromUtf8(c.ptBr));
  localization.setLocale({"en", {}});
  EXPECT_EQ(c.label(), QString::fromUtf8(c.en));
  localization.setLocale({"es", {}});
  EXPECT_EQ(c.label(), QString::fromUtf8(c.es));
  // Going back to the first language catches a label that was kept from an earlier call instead of
  // being looked up again.
  localization.setLocale({"pt", "BR"});
  EXPECT_EQ(c.label(), QString::fromUtf8(c.ptBr)) << "back to Portuguese";
}

INSTANTIATE_TEST_SUITE_P(Getters, TranslatedLabel, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                           // Without this function the tests would be numbered. With it a failure
                           // reads like Getters/TranslatedLabel.FollowsTheShownLanguage/UserOwner,
                           // which leads straight to the row.
                           return std::string(info.param.name);
                         });

}  // namespace
