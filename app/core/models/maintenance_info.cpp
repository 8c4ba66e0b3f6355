/*
 * Reads a maintenance notice and shows its end in the device's local time. The times are kept as
 * received and parsed only on demand, so a malformed one does not stop the notice from being read.
 */
#include "models/maintenance_info.h"

#include "utils/convert.h"
#include "utils/logging/log_categories.h"

#include <QDebug>
#include <QRegularExpression>

namespace zunaro {
namespace {

// A zone after a time: "Z"/"z", or a numeric offset such as -03:00 or +0530.
bool hasZone(const QString& text) {
  // The hour after "T" or a space is required, or the "-05" ending the date "2024-03-05" would
  // pass for an offset.
  static const QRegularExpression zone(
      QStringLiteral("[T ]\\d{2}(:?\\d{2}){0,2}([.,]\\d+)? ?([Zz]|[+-]\\d{2}(:?\\d{2})?)$"));
  return zone.match(text).hasMatch();
}

}  // namespace

MaintenanceInfo MaintenanceInfo::fromMap(const Json& map) {
  MapFields at(map);
  MaintenanceInfo info;
  info.title = Convert::toStringOrEmpty(at("title"));
  info.description = Convert::toStringOrEmpty(at("description"));
  info.timeStart = Convert::toStringOrNull(at("timeStart"));
  // The snake_case key is tried only when the camelCase one gives nothing, so the latter wins if
  // both are sent.
  if (!info.timeStart) info.timeStart = Convert::toStringOrNull(at("time_start"));
  info.timeToFinish = Convert::toStringOrNull(at("timeToFinish"));
  if (!info.timeToFinish) info.timeToFinish = Convert::toStringOrNull(at("time_to_finish"));
  return info;
}

std::optional<QDateTime> MaintenanceInfo::parseUtcToLocal(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  QString utc = text->trimmed();
  // A time without a zone counts as UTC: "2024-03-05 15:00" gets a "Z" and becomes 12:00 at
  // -03:00. One with its own offset keeps it.
  if (!hasZone(utc)) utc += QLatin1Char('Z');
  const std::optional<QDateTime> parsed = Convert::toDateTimeOrNull(jsonString(utc));
  // A text that can't be parsed is logged and gives none, so formattedEndTime has no hour to show
  // either.
  if (!parsed) {
    qCDebug(lcRecords).noquote()
        << "[MaintenanceInfo] Erro ao converter data UTC para local: formato inválido";
    qCDebug(lcRecords).noquote() << "[MaintenanceInfo] String recebida:" << *text;
    return std::nullopt;
  }
  const QDateTime local = parsed->toLocalTime();
  qCDebug(lcRecords).noquote() << "[MaintenanceInfo] UTC:" << parsed->toString(Qt::ISODateWithMs);
  qCDebug(lcRecords).noquote() << "[MaintenanceInfo] Local:" << local.toString(Qt::ISODateWithMs);
  qCDebug(lcRecords).noquote() << "[MaintenanceInfo] Timezone offset:" << local.offsetFromUtc()
                               << "s";
  return local;
}

// Gives the hour and minute without the date, so an end on a later day looks the same.
std::optional<QString> MaintenanceInfo::formattedEndTime() const {
  const std::optional<QDateTime> end = parseUtcToLocal(timeToFinish);
  if (!end) return std::nullopt;
  return end->toString(QStringLiteral("HH:mm"));
}

QString MaintenanceInfo::toString() const {
  const auto orNull = [](const std::optional<QString>& v) {
    return v ? *v : QStringLiteral("null");
  };
  return QStringLiteral("MaintenanceInfo(title: ") + title + QStringLiteral(", description: ") +
         description + QStringLiteral(", timeStart: ") + orNull(timeStart) +
         QStringLiteral(", timeToFinish: ") + orNull(timeToFinish) + QLatin1Char(')');
}

}  // namespace zunaro
