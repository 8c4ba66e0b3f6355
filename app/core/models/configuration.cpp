/*
 * Converts the company settings between a map and a Configuration by means of one table, kFields,
 * which ties each key to a member. fromMap and toMap both walk that table, and the type of the
 * member pointer in a row selects how the value is read or written. Keys that need their own rule
 * carry a Special value instead and go to readSpecial and writeSpecial. A new plain setting
 * therefore needs a member in the class and one row here; a new Special also needs a case in both
 * of those functions.
 */
#include "models/configuration.h"

#include "models/record_rules.h"
#include "utils/convert.h"

#include <variant>

namespace zunaro {
namespace {

using C = Configuration;

// Members whose key needs more than its reader.
enum class Special { currencySymbol, printers, onlineOrderType, createdAt, updatedAt, deletedAt };

using Member =
    std::variant<bool C::*, qint64 C::*, double C::*, std::optional<QString> C::*, Special>;

// One row of the table. The pointer's type must match the member's, since it decides the
// conversion: a qint64 member is read as a whole number, a double as a decimal one. onWhenAbsent
// is looked at for bool rows only and has no effect on the others. Rows may omit it because it has
// a default.
struct Field {
  const char* key;
  Member member;
  bool onWhenAbsent{false};
};

// Every key in the order it is written.
const Field kFields[] = {
    {"use_stock", &C::useStock},
    {"show_stock_on_menu", &C::showStockOnMenu},
    {"use_sequential_order", &C::useSequentialOrder},
    {"sequential_order_number", &C::sequentialOrderNumber},
    {"use_random_order", &C::useRandomOrder},
    {"select_multiple_products", &C::selectMultipleProducts},
    {"search_by_barcode", &C::searchByBarcode},
    {"use_category_flow", &C::useCategoryFlow},
    {"show_barcode_reader_dashboard", &C::showBarcodeReaderDashboard},
    {"close_screen_after_close_order", &C::closeScreenAfterCloseOrder},
    {"show_client_in_dashboard_card", &C::showClientInDashboardCard},
    {"show_permanence_time", &C::showPermanenceTime},
    {"notify_undelivered_orders", &C::notifyUndeliveredOrders},
    {"use_kds", &C::useKds, true},
    {"payment_method_required", &C::paymentMethodRequired},
    {"require_open_cash_register", &C::requireOpenCashRegister},
    {"require_payment_method", &C::requirePaymentMethod},
    {"flag_empty_order", &C::flagEmptyOrder},
    {"service", &C::service},
    {"currency_symbol", Special::currencySymbol},
    {"hide_service_percentage", &C::hideServicePercentage},
    {"service_percentage", &C::servicePercentage},
    {"service_percentage_description", &C::servicePercentageDescription},
    {"couvert_value", &C::couvertValue},
    {"print_item_totalizer", &C::printItemTotalizer},
    {"print_only_total_value", &C::printOnlyTotalValue},
    {"hide_print_partial_payment", &C::hidePrintPartialPayment},
    {"print_delivery_value", &C::printDeliveryValue},
    {"print_full_product_name", &C::printFullProductName},
    {"print_order_address", &C::printOrderAddress},
    {"print_client_stay_time", &C::printClientStayTime},
    {"print_phone_document", &C::printPhoneDocument},
    {"print_attendant_on_receipt", &C::printAttendantOnReceipt, true},
    {"print_logo_on_order", &C::printLogoOnOrder},
    {"print_user_on_kitchen", &C::printUserOnKitchen},
    {"print_products_total_value", &C::printProductsTotalValue},
    {"hide_observations_on_receipt", &C::hideObservationsOnReceipt},
    {"auto_print_after_add_item", &C::autoPrintAfterAddItem},
    {"group_itens_on_print", &C::groupItensOnPrint},
    {"individual_printing", &C::individualPrinting},
    {"lock_printed_orders", &C::lockPrintedOrders},
    {"printers", Special::printers},
    {"pix_print_qrcode", &C::pixPrintQrcode},
    {"pix_key", &C::pixKey},
    {"pix_copy_paste", &C::pixCopyPaste},
    {"show_online_menu", &C::showOnlineMenu},
    {"accept_online_orders", &C::acceptOnlineOrders},
    {"accept_online_table_order", &C::acceptOnlineTableOrder},
    {"auto_accept_table_orders", &C::autoAcceptTableOrders},
    {"accept_closed_table_orders", &C::acceptClosedTableOrders},
    {"waiter_call_enabled", &C::waiterCallEnabled},
    {"is_delivery_open", &C::isDeliveryOpen},
    {"online_order_type", Special::onlineOrderType},
    {"auto_accept_delivery_orders", &C::autoAcceptDeliveryOrders},
    {"delivery_min_value", &C::deliveryMinValue},
    {"min_delivery_time", &C::minDeliveryTime},
    {"min_pickup_time", &C::minPickupTime},
    {"order_preparation_time", &C::orderPreparationTime},
    {"address_register_message", &C::addressRegisterMessage},
    {"require_cep_on_address", &C::requireCepOnAddress, true},
    {"use_fixed_delivery_price", &C::useFixedDeliveryPrice},
    {"fixed_shipping_cost", &C::fixedShippingCost},
    {"use_neighborhood_delivery_price", &C::useNeighborhoodDeliveryPrice},
    {"use_dynamic_delivery_price", &C::useDynamicDeliveryPrice},
    {"delivery_value_per_km", &C::deliveryValuePerKm},
    {"delivery_min_price", &C::deliveryMinPrice},
    {"delivery_max_km_accept", &C::deliveryMaxKmAccept},
    {"accept_order_without_freight", &C::acceptOrderWithoutFreight},
    {"accept_order_without_freight_message", &C::acceptOrderWithoutFreightMessage},
    {"company_id", &C::companyId},
    {"users_id", &C::usersId},
    {"created_at", Special::createdAt},
    {"updated_at", Special::updatedAt},
    {"deleted_at", Special::deletedAt},
};

// Reads the keys that a plain conversion can't handle. Values of an unsuitable kind leave the
// member as it was, so the caller must pass a freshly made Configuration for the class defaults to
// apply.
void readSpecial(Configuration& c, Special which, const Json& value) {
  switch (which) {
    case Special::currencySymbol:
      // Absent or null is none; an empty text is kept as the server's.
      if (!value.is_null()) c.currencySymbol = Convert::toStringOrEmpty(value);
      break;
    case Special::printers:
      // Anything but a list leaves the printers empty. The elements below are appended, not
      // assigned, so reading into an object that already has printers would double them.
      if (!value.is_array()) break;
      for (const Json& element : value.get_array()) {
        if (!element.is_object()) continue;
        // Bluetooth printers live in the preferences store, never here.
        if (Convert::toStringOrEmpty(Convert::valueAt(element, "printer_type")) ==
            QLatin1String("bluetooth")) {
          continue;
        }
        c.printers.append(Printer::fromMap(element));
      }
      break;
    case Special::onlineOrderType:
      // A value that is not a map keeps the default OnlineOrderType, so toMap still has an object
      // to write.
      if (value.is_object()) c.onlineOrderType = OnlineOrderType::fromMap(value);
      break;
    case Special::createdAt:
      c.createdAt = Convert::toDateTimeOrNow(value);
      break;
    case Special::updatedAt:
      c.updatedAt = Convert::toDateTimeOrNow(value);
      break;
    case Special::deletedAt:
      c.deletedAt = Convert::toDateTimeOrNull(value);
      break;
  }
}

// The counterpart of readSpecial: what it writes for a key must be readable there. The switch has
// no default label, which lets a compiler warn when a new Special lacks its case.
Json writeSpecial(const Configuration& c, Special which) {
  switch (which) {
    case Special::currencySymbol:
      // None becomes null, which readSpecial takes as none again, so no symbol is made up on the
      // way.
      return record_fields::textJson(c.currencySymbol);
    case Special::printers:
      return record::writeList(c.printers);
    case Special::onlineOrderType:
      return c.onlineOrderType.toMap();
    case Special::createdAt:
      return record_fields::dateJson(c.createdAt);
    case Special::updatedAt:
      return record_fields::dateJson(c.updatedAt);
    case Special::deletedAt:
      return record_fields::dateJson(c.deletedAt);
  }
  // Reached only with a value outside the enum; it gives the function a result on every path.
  return nullptr;
}

// Joins several lambdas into one callable by inheriting from each and exposing all their call
// operators. std::visit then picks the one whose parameter matches the type held by the variant.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Lets C++17 work out the template arguments from the lambdas in the braces, as their types can't
// be named.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

Configuration::Configuration() = default;

// Goes through the table, not the map, so a key without a row is ignored and will not come back
// from toMap. Since every row is applied, most constructor defaults are overwritten: for an empty
// map sequentialOrderNumber goes from 1 to 0 and showPermanenceTime from true to false.
Configuration Configuration::fromMap(const Json& map) {
  Configuration c;
  for (const Field& f : kFields) {
    const Json& value = Convert::valueAt(map, f.key);
    std::visit(Overloaded{
                   [&](bool C::*m) {
                     // The second argument is the result for a missing switch. Without "use_kds"
                     // in the map, useKds is on; with an explicit false it is off.
                     c.*m = f.onWhenAbsent ? Convert::toBool(value, true) : Convert::toBool(value);
                   },
                   [&](qint64 C::*m) { c.*m = Convert::toIntOrZero(value); },
                   [&](double C::*m) { c.*m = Convert::toDoubleOrZero(value); },
                   [&](std::optional<QString> C::*m) { c.*m = Convert::toStringOrNull(value); },
                   [&](Special s) { readSpecial(c, s, value); },
               },
               f.member);
  }
  return c;
}

// Writes one entry per row, in table order, including members that are zero, off or none.
Json Configuration::toMap() const {
  JsonObject m;
  // Makes room for all rows at once, so the object need not grow while it is filled.
  m.reserve(std::size(kFields));
  for (const Field& f : kFields) {
    // std::visit requires the same return type from every lambda, hence the explicit Json around
    // the plain values. A new member type needs a lambda both here and in fromMap.
    m[f.key] = std::visit(
        Overloaded{
            [&](bool C::*p) { return Json(this->*p); },
            [&](qint64 C::*p) { return Json(this->*p); },
            [&](double C::*p) { return Json(this->*p); },
            [&](std::optional<QString> C::*p) { return record_fields::textJson(this->*p); },
            [&](Special s) { return writeSpecial(*this, s); },
        },
        f.member);
  }
  return m;
}

}  // namespace zunaro
