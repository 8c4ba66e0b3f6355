/*
 * Feeds small JSON maps to AuditLog::fromMap and checks what survives the reading: enum values,
 * the change list, the optional snapshot and actor, and the text groupKey() builds from time and
 * actor. Each test parses its own input, so no state passes between them.
 */
#include "settings_records_fixtures.h"

#include "models/audit_log.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using settings_records_test::parse;

TEST(AuditLogTest, ReadsEntry) {
  const auto log = AuditLog::fromMap(parse(R"({"id": 1, "entity_type": "order_item",
      "action": "transferred_in", "device": "Windows", "created_at": "2025-03-04T10:11:12.345Z",
      "changes": {"amount": {"before": 10, "after": 12}, "name": "plain text",
                  "note": {"before": null, "after": {"x": 1}}},
      "snapshot": {"a": 1}, "actor": {"id": 7, "name": "Ana", "photo_thumb": "t.png"}})"));
  EXPECT_EQ(log.entityType, AuditLogEntityTypeEnum::orderItem);
  EXPECT_EQ(log.action, AuditLogActionEnum::transferredIn);
  // The plain text under "name" is not a before/after map and is dropped, so "note" sits at index
  // 1. The size must hold before the indexing below.
  ASSERT_EQ(log.changes.size(), 2u);
  EXPECT_EQ(log.changes[0].field, QStringLiteral("amount"));
  EXPECT_EQ(log.changes[0].before, Json(10));
  EXPECT_EQ(log.changes[0].after, Json(12));
  EXPECT_EQ(log.changes[1].field, QStringLiteral("note"));
  ASSERT_TRUE(log.snapshot.has_value());
  EXPECT_EQ(log.actor->photoThumb, QStringLiteral("t.png"));
  EXPECT_FALSE(log.actor->photo.has_value());
  EXPECT_EQ(log.groupKey(), QStringLiteral("2025-03-04T10:11:12.000|7"));
}

TEST(AuditLogTest, UnknownOrMissingActionAndListChanges) {
  const auto unknown = AuditLog::fromMap(parse(R"({"action": "exploded", "changes": [1, 2]})"));
  EXPECT_FALSE(unknown.action.has_value());
  EXPECT_TRUE(unknown.changes.empty());
  EXPECT_FALSE(AuditLog::fromMap(parse("{}")).action.has_value());
  // With no actor, the id part of the key falls back to 0.
  EXPECT_TRUE(AuditLog::fromMap(parse("{}")).groupKey().endsWith(QStringLiteral("|0")));
}

TEST(AuditLogTest, GroupKeyBySecondAndActor) {
  const auto at = [](const char* time) {
    JsonObject map;
    map["created_at"] = time;
    map["actor"] = JsonObject{{"id", 7}};
    return AuditLog::fromMap(Json(map)).groupKey();
  };
  // The key cuts the milliseconds off rather than rounding, so .900 stays in second 12 and differs
  // from 13.000 only 100 ms later.
  EXPECT_EQ(at("2025-03-04T10:11:12.100Z"), at("2025-03-04T10:11:12.900Z"));
  EXPECT_NE(at("2025-03-04T10:11:12.900Z"), at("2025-03-04T10:11:13.000Z"));
}

}  // namespace
