#pragma once

#include <QDateTime>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/audit_log.h"
#include "utils/json.h"

namespace zunaro::audit_log_wording {

// The plain words of an audit entry: title, detail lines, field labels and
// values. Every text comes from the server and is shown as plain text.

// The tint of the entry's action (grey without one).
QRgb actionColor(std::optional<AuditLogActionEnum> action);

// An `updated` entry whose every change is of "order_id" gets no row.
bool shouldSuppress(const AuditLog& entry);

// The title; empty when the entity and action have none.
QString titleFor(const AuditLog& entry);
// The translation key of the title of an entity and action (not transfers).
std::optional<QString> titleKey(std::optional<AuditLogEntityTypeEnum> entity,
                                std::optional<AuditLogActionEnum> action);

// The lines under the title.
QStringList buildDetails(const AuditLog& entry);

// The snapshot in one line; none when it gives nothing.
std::optional<QString> snapshotLine(std::optional<AuditLogEntityTypeEnum> entity,
                                    const std::optional<JsonObject>& snapshot);
// "2x Coca-Cola (R$ 10,00)" from "amount", "name" and "value".
std::optional<QString> amountNameValueLine(const JsonObject& map);
// "2x Ponto: Mal passada (+R$ 1,00)" from "amount", "group_name",
// "option_name" and "extra_value".
std::optional<QString> optionLine(const JsonObject& map);
// One line per moved item of a transfer snapshot's "items".
QStringList transferredItemsLines(const std::optional<JsonObject>& snapshot);

// The field's label; the name itself when it has none.
QString fieldLabel(const QString& field);
// One before or after value of a change of `field`.
QString formatChangeValue(const QString& field, const Json& value);
// The label of a known value of an enumerated field.
std::optional<QString> enumLabel(const QString& field, const QString& value);

// Text that begins like a date ("2024-05-01...").
bool looksLikeDate(const QString& text);
// A date text read as UTC when it names no zone (a date alone stays local
// midnight); invalid when it does not parse.
QDateTime parseAsUtc(const QString& text);

// A number of a snapshot: a JSON number, or text that reads as one.
std::optional<double> readNumber(const JsonObject& map, std::string_view key);

}  // namespace zunaro::audit_log_wording
