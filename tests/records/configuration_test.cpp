#include "settings_records_fixtures.h"

#include "models/configuration.h"
#include "models/currency_symbol_in_force.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using namespace settings_records_test;

class ConfigurationRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = loadFixture(QStringLiteral("configuration.json"));
    ASSERT_TRUE(fixture_.is_object());
  }
  Json fixture_;
};

TEST_F(ConfigurationRecord, FixtureCases) {
  ASSERT_EQ(fixture_.at("keys").as_array().size(), 74u);
  runRecordCases<Configuration>(fixture_);
}

TEST_F(ConfigurationRecord, ConstructorDefaultsSurviveACopy) {
  const Json stored = Configuration().toMap();
  expectSubset(stored, fixture_.at("constructor"), "constructor");
  // Every key is present in the stored form, so the copy keeps the
  // constructor's switches.
  expectSubset(Configuration::fromMap(stored).toMap(), fixture_.at("constructor"), "copy");
}

TEST_F(ConfigurationRecord, CopyKeepsEveryValue) {
  const Json source = parseJson(std::string_view(R"({
    "use_stock": true, "sequential_order_number": 77, "use_kds": false,
    "currency_symbol": "", "service_percentage": 12.5, "pix_key": "chave",
    "printers": [{"id": 1, "printer_type": "network", "chunk_size": 32}],
    "online_order_type": {"accept_local": true},
    "require_cep_on_address": false, "print_attendant_on_receipt": false,
    "created_at": "2024-05-01T12:00:00Z", "deleted_at": "2024-05-02T12:00:00Z"
  })"))
                          .value();
  const Json once = Configuration::fromMap(source).toMap();
  const Json twice = Configuration::fromMap(once).toMap();
  EXPECT_EQ(writeJson(twice), writeJson(Configuration::fromMap(twice).toMap()));
  expectSameStored(twice, once, "copy");
  expectSubset(twice,
               parseJson(std::string_view(R"({
    "use_stock": true, "sequential_order_number": 77, "use_kds": false, "currency_symbol": "",
    "printers": [{"id": 1, "chunk_size": 32}],
    "online_order_type": {"accept_local": true, "accept_delivery": false},
    "require_cep_on_address": false, "print_attendant_on_receipt": false,
    "deleted_at": "2024-05-02T12:00:00.000Z"})"))
                   .value(),
               "copy");
}

TEST_F(ConfigurationRecord, NothingThrowsOnInputThatIsNoMap) {
  for (const Json& input : {Json(nullptr), Json(5), Json("text"), Json(JsonArray{1, 2})}) {
    const Configuration c = Configuration::fromMap(input);
    EXPECT_TRUE(c.useKds);
    EXPECT_FALSE(c.showPermanenceTime);
    EXPECT_EQ(c.currencySymbol, currencySymbolInForce());
  }
}

TEST(CurrencySymbolInForce, LocaleSymbolWithBrazilianPortugueseForTheCLocale) {
  EXPECT_EQ(currencySymbolInForce(), "R$");
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(currencySymbolInForce(), "$");
  EXPECT_EQ(Configuration().currencySymbol, "$");
  QLocale::setDefault(saved);
}

}  // namespace
