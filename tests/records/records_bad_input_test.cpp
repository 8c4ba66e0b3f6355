/*
 * Builds one case per record type, each made of a name, the keys to try and a function that
 * handles a map, and hands them all to expectNoneThrows. Types with a written form go through
 * stored(), which also checks that writing settles down. The others go through readOnly() with
 * their keys listed by hand. The address built from a postal code reply has a case of its own.
 */
#include "main/app_scope.h"
#include "models/additional.h"
#include "models/category.h"
#include "models/client.h"
#include "models/client_address.h"
#include "models/combo_item.h"
#include "models/order_item_additional.h"
#include "models/order_item_combo.h"
#include "models/order_item_option.h"
#include "models/order_item_product_flavor.h"
#include "models/order_payment_gateway_info.h"
#include "models/payment.h"
#include "models/payment_gateway.h"
#include "models/payment_item.h"
#include "models/payment_method.h"
#include "models/product.h"
#include "models/product_option_group.h"
#include "models/product_photo.h"
#include "models/reverse_geocode_result.h"
#include "utils/logging/error_logger.h"

#include "bad_input_cases.h"
#include "settings_records_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Catalog, order-line, payment and client records fed every kind of value
// under every key: none throws, and a stored form reads back unchanged.
namespace {

using namespace zunaro;
using namespace bad_input_cases;
using settings_records_test::keysOf;

// Reads, writes, and checks that the written form is stable once read back
// (a first copy may turn local "now" dates into the same instants in UTC).
template <class T>
RecordCase stored(const char* name, std::vector<std::string> extraKeys = {}) {
  // Keys come from what a default record writes, so a key newly added to toMap is tried without
  // any change here. Keys that are read but not written have to be passed as extraKeys.
  std::vector<std::string> keys = keysOf(T().toMap());
  keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
  // Bad values may be replaced by defaults on the first pass, so the input itself is not compared.
  // The second written form is the reference, and a third pass must give the same text, key order
  // included.
  return {name, keys, [](const Json& m) {
            const Json once = T::fromMap(m).toMap();
            const Json twice = T::fromMap(once).toMap();
            EXPECT_EQ(writeJson(T::fromMap(twice).toMap()), writeJson(twice));
          }};
}

TEST(RecordsBadInput, EveryKeyWithEveryKindOfValueNeverThrows) {
  AppScope scope;
  testing_support::TempDir dir;
  // Points the scope's logger to a temporary folder, so anything written through it stays out of a
  // real log.
  scope.set<ErrorLogger>(std::make_unique<ErrorLogger>(dir.path()));

  // Product names "option_groups" itself because toMap leaves it out, and it would otherwise go
  // untried. The lists given to readOnly do not follow the readers: a key added to one of those
  // records must be added here too. The last case discards its result, as only an exception would
  // matter there.
  const std::vector<RecordCase> records = {
      stored<Category>("Category"),
      stored<Product>("Product", {"option_groups"}),
      stored<ProductPhoto>("ProductPhoto"),
      stored<ProductFlavor>("ProductFlavor"),
      stored<ComboItem>("ComboItem"),
      stored<OrderItemAdditional>("OrderItemAdditional"),
      stored<OrderItemOption>("OrderItemOption"),
      stored<OrderItemCombo>("OrderItemCombo"),
      stored<PaymentMethod>("PaymentMethod"),
      stored<PaymentItem>("PaymentItem"),
      stored<OrderPaymentGatewayInfo>("OrderPaymentGatewayInfo"),
      stored<Payment>("Payment"),
      stored<Client>("Client"),
      stored<ClientAddress>("ClientAddress"),
      readOnly<OrderItemProductFlavor>("OrderItemProductFlavor",
                                       {"id", "flavor_id", "name", "value", "cost", "amount"}),
      readOnly<Additional>("Additional", {"id", "name", "value", "cost", "category"}),
      readOnly<ProductOptionGroup>("ProductOptionGroup",
                                   {"id", "name", "order", "selection_type", "is_required",
                                    "min_select", "max_select", "options", "pivot"}),
      readOnly<ProductOption>("ProductOption",
                              {"id", "name", "extra_value", "min_per_item", "max_per_item"}),
      readOnly<PaymentGateway>("PaymentGateway",
                               {"configured", "is_active", "provider", "wallet_id", "verified_at"}),
      readOnly<ReverseGeocodeResult>("ReverseGeocodeResult", {"street", "number", "neighborhood",
                                                              "city", "uf", "cep", "country"}),
      {"fromCepJsonToClientAddress",
       {"cep", "logradouro", "bairro", "uf", "localidade", "ibge", "complemento"},
       [](const Json& m) { (void)ClientAddress::fromCepJsonToClientAddress(m).toMap(); }},
  };
  // Both values are texts: "x" is no number at all, while "1.5" can be read as one.
  expectNoneThrows(records, JsonObject{{"id", "x"}, {"value", "1.5"}});
}

}  // namespace
