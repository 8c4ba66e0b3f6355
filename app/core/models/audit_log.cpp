/*
 * Turns one audit trail entry from JSON into values that are kept after the reply is gone, then
 * derives a grouping key from the stored time and actor. The entity type and action are converted
 * only when their text is there, and the changes and snapshot are filled only when a map is found
 * under their key, so a sparse entry still gives a usable log.
 */
#include "models/audit_log.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

AuditLogActor AuditLogActor::fromMap(const Json& map) {
  AuditLogActor actor;
  actor.id = Convert::toIntOrZero(Convert::valueAt(map, "id"));
  actor.name = Convert::toStringOrEmpty(Convert::valueAt(map, "name"));
  actor.photo = Convert::toStringOrNull(Convert::valueAt(map, "photo"));
  actor.photoThumb = Convert::toStringOrNull(Convert::valueAt(map, "photo_thumb"));
  return actor;
}

AuditLogChange AuditLogChange::fromMap(const QString& field, const Json& map) {
  AuditLogChange change;
  change.field = field;
  change.before = Convert::valueAt(map, "before");
  change.after = Convert::valueAt(map, "after");
  return change;
}

// The current time stands in until fromMap overwrites it with created_at.
AuditLog::AuditLog() : createdAt(QDateTime::currentDateTime()) {}

AuditLog AuditLog::fromMap(const Json& map) {
  AuditLog log;
  if (const auto text = Convert::toStringOrNull(Convert::valueAt(map, "entity_type"))) {
    log.entityType = auditLogEntityTypeEnumFromValue(*text);
  }
  if (const auto text = Convert::toStringOrNull(Convert::valueAt(map, "action"))) {
    log.action = auditLogActionEnumFromValue(*text);
  }
  log.device = Convert::toStringOrEmpty(Convert::valueAt(map, "device"));
  log.createdAt = Convert::toDateTimeOrNow(Convert::valueAt(map, "created_at"));
  if (const Json* changes = record_fields::mapAt(map, "changes")) {
    for (const auto& entry : changes->get_object()) {
      // A change that is not a map has no before and after to read, so it is dropped and the
      // others are kept.
      if (!entry.value().is_object()) continue;
      // The key is a view with its own length, so the size is passed instead of relying on a
      // terminating null.
      const QString field =
          QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()));
      log.changes.push_back(AuditLogChange::fromMap(field, entry.value()));
    }
  }
  if (const Json* snapshot = record_fields::mapAt(map, "snapshot")) {
    // Copied into the default memory: the reply's own may be an arena that
    // dies with the reply.
    log.snapshot.emplace(snapshot->get_object(), boost::json::storage_ptr());
  }
  record::readRecordAt(log.actor, map, "actor");
  return log;
}

QString AuditLog::groupKey() const {
  // The stored wall-clock fields, written without building a new local time
  // (which a daylight-saving gap could shift).
  const QTime time = createdAt.time();
  // Rebuilding the time from hour, minute and second drops the milliseconds, so 10:11:12.050 and
  // 10:11:12.900 give the same key. Entries without an actor end in 0.
  return createdAt.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
         QTime(time.hour(), time.minute(), time.second()).toString(QStringLiteral("HH:mm:ss")) +
         QStringLiteral(".000|") + QString::number(actor ? actor->id : 0);
}

}  // namespace zunaro
