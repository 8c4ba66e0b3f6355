/*
 * Checks how User, Permissions and PermissionGroup are read from JSON, mostly with cases kept in
 * user.json. Users are tested as round trips through toMap and fromMap, also by way of JSON text.
 * Permissions and groups are instead turned into plain JSON by the view functions here, so
 * expectSubset can compare them with the fixture. The remaining tests cover type labels, the
 * logging of skipped list elements and input that is no map at all.
 */
#include "settings_records_fixtures.h"

#include "models/permission_group.h"
#include "models/permissions.h"
#include "models/user.h"
#include "utils/decode_logged.h"
#include "utils/logging/error_logger.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using namespace settings_records_test;

// Declared ahead because viewPermission and viewGroup call each other. The recursion ends at a
// permission without a group or at a group without permissions.
Json viewGroup(const PermissionGroup& g);

Json viewPermission(const Permissions& p) {
  JsonObject m;
  m["id"] = p.id;
  m["title"] = jsonString(p.title);
  m["description"] = jsonString(p.description);
  m["alias"] = jsonString(p.alias);
  m["language"] = jsonString(p.language);
  m["granted"] = p.granted;
  m["group"] = p.permissionGroup ? viewGroup(*p.permissionGroup) : Json(nullptr);
  return m;
}

Json viewGroup(const PermissionGroup& g) {
  JsonObject m;
  m["id"] = g.id;
  m["description"] = jsonString(g.description);
  m["language"] = jsonString(g.language);
  JsonArray list;
  for (const Permissions& p : g.permissions) list.push_back(viewPermission(p));
  m["permissions"] = std::move(list);
  return m;
}

class UserRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = loadFixture(QStringLiteral("user.json"));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can call
    // fixture_.at() without checking that the file loaded.
    ASSERT_TRUE(fixture_.is_object());
  }
  Json fixture_;
};

TEST_F(UserRecord, FixtureCases) {
  runRecordCases<User>(fixture_);
}

TEST_F(UserRecord, StoredUserReadsBackUnchanged) {
  const Json stored = loadFixture(QStringLiteral("user_stored.json"));
  ASSERT_TRUE(stored.is_object());
  const User user = User::fromMap(stored);
  // Comparing the written texts is stricter than expectSameStored: a date must keep its exact
  // spelling, not just its instant.
  EXPECT_EQ(writeJson(user.toMap()), writeJson(stored));
  EXPECT_EQ(user.company.configuration.printers.size(), 1);
  EXPECT_EQ(user.permissions.size(), 2);
  EXPECT_EQ(user.company.hours.size(), 1);
  // Through the JSON text, as the preferences store keeps it.
  const auto reparsed = parseJson(writeJsonBytes(user.toMap()));
  ASSERT_TRUE(reparsed.has_value());
  EXPECT_EQ(writeJson(User::fromMap(*reparsed).toMap()), writeJson(stored));
}

TEST_F(UserRecord, UserMadeOnTheMachineKeepsItsInstants) {
  User user;
  user.id = 3;
  // An hour and a permission are added so that the dates of nested records go through the round
  // trip as well.
  user.company.hours.append(CompanyBusinessHour());
  user.permissions.append(UserPermissionForUser());
  const Json stored = user.toMap();
  const User back = User::fromMap(*parseJson(writeJsonBytes(stored)));
  expectSameStored(back.toMap(), stored, "user");
  // QDateTime equality compares instants, so a change from local time to UTC passes, while a shift
  // of one millisecond fails.
  EXPECT_EQ(back.createdAt, user.createdAt);
  EXPECT_EQ(back.company.configuration.createdAt, user.company.configuration.createdAt);
}

TEST_F(UserRecord, TypeLabels) {
  for (const Json& c : fixture_.at("typeLabels").as_array()) {
    User u;
    u.type = str(c.at("type"));
    EXPECT_EQ(u.typeDescriptionKey(), str(c.at("expected"))) << caseName(c);
  }
}

TEST_F(UserRecord, PermissionDefinitions) {
  for (const Json& c : fixture_.at("permissionDefinitions").as_array()) {
    // Only the keys named in the expected map are compared, so a fixture case may leave out fields
    // it does not care about.
    expectSubset(viewPermission(Permissions::fromMap(c.at("input"))), c.at("expected"),
                 caseName(c));
  }
}

TEST_F(UserRecord, PermissionGroupsSkipNonMapsAndLogOnce) {
  for (const Json& c : fixture_.at("permissionGroups").as_array()) {
    testing_support::TempDir dir;
    // Each case gets a new logger in its own directory, so the count below starts from zero.
    ErrorLogger logger(dir.path());
    const PermissionGroup group =
        decodeLogged(logger, [&] { return PermissionGroup::fromMap(c.at("input")); });
    expectSubset(viewGroup(group), c.at("expected"), caseName(c));
    const QString log = QString::fromUtf8(
        testing_support::readFile(dir.filePath(QString::fromLatin1(ErrorLogger::kFileName))));
    // One message per group read, however many elements were dropped. The text searched for must
    // match the logged message exactly, or the cases that expect a log entry fail.
    EXPECT_EQ(log.count(QStringLiteral("Elementos inválidos ignorados ao ler PermissionGroup")),
              c.at("logged").as_bool() ? 1 : 0)
        << caseName(c);
  }
}

TEST(UserRecordInput, NothingThrowsOnInputThatIsNoMap) {
  for (const Json& input : {Json(nullptr), Json(5), Json("text"), Json(JsonArray{1, 2})}) {
    const User u = User::fromMap(input);
    EXPECT_EQ(u.id, 0);
    EXPECT_EQ(u.company.id, 0);
    EXPECT_TRUE(PermissionGroup::fromMap(input).permissions.isEmpty());
    EXPECT_FALSE(Permissions::fromMap(input).granted);
  }
}

}  // namespace
