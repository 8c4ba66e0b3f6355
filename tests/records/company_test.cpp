/*
 * Checks company records, their business hours, neighborhood delivery prices and public links.
 * CompanyRecord loads company.json before each test, and each test walks its own section of it,
 * comparing either the derived text or the stored JSON. The link test needs no fixture and builds
 * its expectations from the deployment constants.
 */
#include "settings_records_fixtures.h"

#include "models/company.h"
#include "models/neighborhood_delivery_price.h"
#include "zunaro/online_menu_links.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using namespace settings_records_test;

class CompanyRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = loadFixture(QStringLiteral("company.json"));
    // A fatal failure here keeps the test body from running, so the tests can index the fixture
    // without checking it again.
    ASSERT_TRUE(fixture_.is_object());
  }
  Json fixture_;
};

TEST_F(CompanyRecord, FixtureCases) {
  runRecordCases<Company>(fixture_);
}

TEST_F(CompanyRecord, CompleteAddress) {
  for (const Json& c : fixture_.at("addresses").as_array()) {
    EXPECT_EQ(Company::fromMap(c.at("input")).completeAddress(), str(c.at("expected")))
        << caseName(c);
  }
}

TEST_F(CompanyRecord, BusinessHourStoredForm) {
  for (const Json& c : fixture_.at("businessHours").as_array()) {
    const Json stored = CompanyBusinessHour::fromMap(c.at("input")).toMap();
    EXPECT_EQ(writeJson(stored), writeJson(c.at("expected"))) << caseName(c);
  }
  for (const Json& c : fixture_.at("formatTime").as_array()) {
    EXPECT_EQ(CompanyBusinessHour::formatTime(str(c.at("input"))), str(c.at("expected")))
        << caseName(c);
  }
}

TEST_F(CompanyRecord, NeighborhoodDeliveryPrice) {
  const Json& f = fixture_.at("neighborhoodPrice");
  const Json stored = NeighborhoodDeliveryPrice::fromMap(f.at("input")).toMap();
  EXPECT_EQ(writeJson(stored), writeJson(f.at("expected")));
  EXPECT_EQ(keysOf(stored), stringList(f.at("keys")));
  // Reading the stored form and storing it again must change nothing, otherwise a record would
  // drift with each save.
  EXPECT_EQ(writeJson(NeighborhoodDeliveryPrice::fromMap(stored).toMap()), writeJson(stored));
  expectSubset(NeighborhoodDeliveryPrice::fromMap(Json(JsonObject())).toMap(), f.at("empty"),
               "empty");
}

TEST(CompanyLinks, BuiltFromTheDeploymentAddresses) {
  Company c;
  c.slug = QStringLiteral("pizzaria-boa");
  const QString web = QString::fromLatin1(deployment::kWebAppOrigin);
  const QString menu = QString::fromLatin1(deployment::kOnlineMenuOrigin);
  // With an empty origin the link checks below would still pass on bare paths, so both origins are
  // checked first.
  EXPECT_FALSE(web.isEmpty());
  EXPECT_FALSE(menu.isEmpty());
  // The menu link uses the web app's origin, while the delivery and table links use the online
  // menu's; the path before the table is the same.
  EXPECT_EQ(c.menuLink(), web + "/menu/pizzaria-boa");
  EXPECT_EQ(c.delievryLink(), menu + "/menu/pizzaria-boa");
  EXPECT_EQ(c.tableLink(QStringLiteral("mesa-7")), menu + "/menu/pizzaria-boa/mesa-7");
}

}  // namespace
