/*
 * Exercises clients, their addresses and reverse geocoding results. Fixture files drive the JSON
 * reading and writing, with one extra fixture for addresses made from a postal code reply. The
 * remaining tests set members directly and check what is derived from them: the masked phone, the
 * principal address and the one-line address. Tables of named cases print the case name when a
 * check fails.
 */
#include "record_expect.h"

#include "models/client.h"
#include "models/client_address.h"
#include "models/reverse_geocode_result.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;

TEST(Client, FixturesReadAndWrite) {
  record_expect::runFixture("client.json",
                            [](const Json& in) { return Client::fromMap(in).toMap(); });
}

TEST(Client, ConstructedDefaults) {
  const Client c;
  EXPECT_TRUE(c.acceptOrder);
  EXPECT_EQ(c.phoneCountryIso, "BR");
  EXPECT_EQ(c.countryCode, "+55");
  EXPECT_TRUE(c.isBr());
  EXPECT_FALSE(c.isSelected);
}

TEST(Client, MaskPhone) {
  struct Case {
    const char* name;
    const char* phone;
    const char* iso;
    const char* prefix;
    const char* shown;
  };
  // Eleven digits split as 2, 5 and 4, ten digits as 2, 4 and 4; other lengths stay as typed.
  // Either the BR country or the +55 prefix is enough for the mask, so a ten-digit number with BR
  // and +1 is still formatted.
  const Case cases[] = {
      {"Brazilian mobile", "11987654321", "BR", "+55", "(11) 98765-4321"},
      {"Brazilian landline", "1133334444", "BR", "+55", "(11) 3333-4444"},
      {"empty country, Brazilian prefix", "11987654321", "", "+55", "(11) 98765-4321"},
      {"Brazilian country, other prefix", "1133334444", "BR", "+1", "(11) 3333-4444"},
      {"foreign number", "912345678", "PT", "+351", "912345678"},
      {"nine Brazilian digits stay bare", "987654321", "BR", "+55", "987654321"},
      {"no phone", "", "BR", "+55", ""},
  };
  for (const Case& c : cases) {
    Client client;
    client.phone = c.phone;
    client.phoneCountryIso = c.iso;
    client.countryCode = c.prefix;
    EXPECT_EQ(client.maskPhone(), c.shown) << c.name;
  }
  // This client still has the default +55 prefix, so isBr() does not accept the prefix alone,
  // although maskPhone() does.
  Client empty;
  empty.phoneCountryIso = QString();
  EXPECT_FALSE(empty.isBr());
}

ClientAddress address(const char* uuid, bool principal) {
  ClientAddress a;
  a.uuid = uuid;
  a.principal = principal;
  return a;
}

TEST(Client, GetPrincipal) {
  // Without addresses there is no principal one. With two marked, B and C, the first in list order
  // wins; with none marked, the first address stands in for it.
  Client c;
  EXPECT_FALSE(c.getPrincipal().has_value());
  c.addresses = {address("A", false), address("B", true), address("C", true)};
  EXPECT_EQ(c.getPrincipal()->uuid, "B");
  c.addresses = {address("A", false), address("B", false)};
  EXPECT_EQ(c.getPrincipal()->uuid, "A");
}

TEST(Client, CopyLosesOnlyTheTick) {
  Client c = Client::fromMap(*parseJson(std::string_view(R"({
    "uuid": "c-1", "name": "Ana", "phone": "11987654321", "cpf": "1", "accept_order": true,
    "created_at": "2024-05-01T12:00:00Z", "updated_at": "2024-05-01T12:00:00Z",
    "addresses": [{"uuid": "a-1", "description": "Casa", "created_at": "2024-05-01T12:00:00Z",
                   "updated_at": "2024-05-01T12:00:00Z"}],
    "credit_limit": 10})")));
  // The tick is set after reading and is absent from the written form, so equal texts and a false
  // flag on the copy belong together.
  c.isSelected = true;
  const Client copy = Client::fromMap(c.toMap());
  EXPECT_EQ(writeJson(copy.toMap()), writeJson(c.toMap()));
  EXPECT_FALSE(copy.isSelected);
}

TEST(ClientAddress, FixturesReadAndWrite) {
  record_expect::runFixture("client_address.json",
                            [](const Json& in) { return ClientAddress::fromMap(in).toMap(); });
}

TEST(ClientAddress, PostalCodeReplyMapping) {
  // Postal code replies have a reader of their own, but the result is compared in the same stored
  // form as any other address.
  record_expect::runFixture("cep_reply.json", [](const Json& in) {
    return ClientAddress::fromCepJsonToClientAddress(in).toMap();
  });
}

TEST(ClientAddress, CompleteAddress) {
  struct Case {
    const char* name;
    const char* street;
    const char* number;
    const char* complement;
    const char* neighborhood;
    const char* city;
    const char* uf;
    const char* line;
  };
  // Separators belong to the parts that are present: an empty part leaves no stray comma, and the
  // slash appears only between a city and a state. A number means nothing without its street, so
  // "10" disappears when the street is empty.
  const Case cases[] = {
      {"everything but the complement", "Rua A", "10", "", "Centro", "Campinas", "SP",
       "Rua A, 10, Centro, Campinas/SP"},
      {"with complement", "Rua A", "10", "apto 3", "Centro", "Campinas", "SP",
       "Rua A, 10, apto 3, Centro, Campinas/SP"},
      {"number without a street is left out", "", "10", "", "Centro", "Campinas", "SP",
       "Centro, Campinas/SP"},
      {"street without a number", "Rua A", "", "", "", "Campinas", "", "Rua A, Campinas"},
      {"state alone without a city", "", "", "", "", "", "SP", "SP"},
      {"nothing", "", "", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    ClientAddress a;
    a.street = c.street;
    a.number = c.number;
    a.complement = c.complement;
    a.neighborhood = c.neighborhood;
    a.city = c.city;
    a.uf = c.uf;
    // These three are filled in for each case to show that they never reach the line: the last
    // case still expects empty text.
    a.cep = QStringLiteral("01001-000");
    a.description = QStringLiteral("Casa");
    a.country = QStringLiteral("BR");
    EXPECT_EQ(a.completeAddress(), QString::fromUtf8(c.line)) << c.name;
  }
}

TEST(ReverseGeocodeResult, ReadsOnlyWhatIsThere) {
  // The numeric 12 is read as the text "12". Members without a key stay unset instead of becoming
  // empty text, which lets a caller tell the two apart.
  const auto r = ReverseGeocodeResult::fromMap(
      *parseJson(std::string_view(R"({"city": "Campinas", "number": 12})")));
  EXPECT_EQ(r.city, QStringLiteral("Campinas"));
  EXPECT_EQ(r.number, QStringLiteral("12"));
  for (const auto* member : {&r.street, &r.neighborhood, &r.uf, &r.cep, &r.country}) {
    EXPECT_FALSE(member->has_value());
  }
  const ReverseGeocodeResult notFound;
  EXPECT_FALSE(notFound.city.has_value());
}

}  // namespace
