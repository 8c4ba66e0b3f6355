/*
 * Guards the configuration record's defaults, its stored form and its treatment of the currency
 * symbol, along with the separate lookup of a country's symbol. The record tests share
 * configuration.json, loaded before each test, and compare stored JSON. The currency tests change
 * the process-wide default locale while they run and put it back at the end.
 */
#include "settings_records_fixtures.h"

#include "models/configuration.h"
#include "utils/currency_input_mask.h"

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
  // Pins the length of the fixture's key list, so a key dropped from or added to it is noticed
  // before the cases run.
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
  // One pass may normalise the input, for example by adding milliseconds to a date. From then on
  // the form has to be stable, so the second and third passes are compared as exact text.
  const Json once = Configuration::fromMap(source).toMap();
  const Json twice = Configuration::fromMap(once).toMap();
  EXPECT_EQ(writeJson(twice), writeJson(Configuration::fromMap(twice).toMap()));
  expectSameStored(twice, once, "copy");
  // Shows what normalising does: deleted_at gains ".000", the missing accept_delivery becomes
  // false, and an empty currency symbol stays empty instead of turning into null. Keys such as
  // service_percentage are left out of the expected object, so this covers chosen values only.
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
  // Null, a number, text and a list are each read as if no key were present, which leaves useKds
  // on and the currency symbol unset.
  for (const Json& input : {Json(nullptr), Json(5), Json("text"), Json(JsonArray{1, 2})}) {
    const Configuration c = Configuration::fromMap(input);
    EXPECT_TRUE(c.useKds);
    EXPECT_FALSE(c.showPermanenceTime);
    EXPECT_EQ(c.currencySymbol, std::nullopt);
  }
}

// The symbol money shows under the interface's locale is never taken into
// the record: stored and sent, it would become the company's currency.
TEST(ConfigurationCurrencySymbol, NoneUnlessTheServerSentOneWhateverTheLocale) {
  // Takes the current default locale before the loop changes it. The checks inside are non-fatal,
  // so a failure still reaches the line that restores it.
  const QLocale saved;
  for (const QLocale& locale :
       {QLocale(QLocale::Portuguese, QLocale::Brazil),
        QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Spanish)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    EXPECT_EQ(Configuration().currencySymbol, std::nullopt);
    // An absent symbol is written as an explicit null, and that null must read back as unset.
    const Json absent = Configuration::fromMap(JsonObject{{"use_kds", true}}).toMap();
    EXPECT_TRUE(absent.at("currency_symbol").is_null());
    EXPECT_EQ(Configuration::fromMap(absent).currencySymbol, std::nullopt);
    EXPECT_EQ(Configuration::fromMap(JsonObject{{"currency_symbol", "US$"}}).currencySymbol,
              QStringLiteral("US$"));
  }
  QLocale::setDefault(saved);
}

struct CountryCase {
  const char* code;
  std::optional<QString> symbol;
};

TEST(CountryCurrencySymbol, TheCountrysOwnCurrencyOrNone) {
  // Codes are accepted in lower case and with spaces around them, but "BRA" is not shortened to
  // "BR". Blank and unknown codes give no symbol rather than a default one.
  const CountryCase cases[] = {
      {"BR", QStringLiteral("R$")},
      {"br", QStringLiteral("R$")},
      {" BR ", QStringLiteral("R$")},
      {"AR", QStringLiteral("$")},
      {"PT", QStringLiteral("\u20AC")},
      {"GB", QStringLiteral("\u00A3")},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"XX", std::nullopt},
      {"BRA", std::nullopt},
      // A territory without locale data of its own.
      {"AQ", std::nullopt},
  };
  const QLocale saved;
  // Under Spanish: a country Qt has no data for must not answer Spain's euro.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  for (const CountryCase& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(CurrencyInputMask::countryCurrencySymbol(QString::fromLatin1(c.code)), c.symbol);
  }
  QLocale::setDefault(saved);
}

}  // namespace
