#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "utils/enum/audit_log_action_enum.h"
#include "utils/enum/audit_log_entity_type_enum.h"
#include "utils/json.h"

namespace zunaro {

// Who made an audit entry.
class AuditLogActor {
 public:
  qint64 id{};
  QString name;
  std::optional<QString> photo;
  std::optional<QString> photoThumb;

  static AuditLogActor fromMap(const Json& map);
};

// One changed field of an audit entry; the values stay as the server sent
// them (copied into the default memory).
class AuditLogChange {
 public:
  QString field;
  Json before;
  Json after;

  static AuditLogChange fromMap(const QString& field, const Json& map);
};

// One entry of an order's audit trail. Read only.
class AuditLog {
 public:
  AuditLog();

  std::optional<AuditLogEntityTypeEnum> entityType;
  std::optional<AuditLogActionEnum> action;
  QString device;
  QDateTime createdAt;
  std::vector<AuditLogChange> changes;
  std::optional<JsonObject> snapshot;
  std::optional<AuditLogActor> actor;

  static AuditLog fromMap(const Json& map);

  // Entries of one actor within the same second share this key:
  // "2025-03-04T10:11:12.000|7".
  QString groupKey() const;
};

}  // namespace zunaro
