/*
 * Reads and writes one opening interval and formats it for display. The times stay the texts that
 * were received; they are not parsed or checked, and only the display methods shorten them.
 */
#include "models/company_business_hour.h"

#include "models/record_fields.h"
#include "translations/translations.h"
#include "utils/convert.h"

namespace zunaro {

CompanyBusinessHour CompanyBusinessHour::fromMap(const Json& map) {
  MapFields at(map);
  CompanyBusinessHour h;
  h.id = Convert::toIntOrZero(at("id"));
  h.companyId = Convert::toIntOrZero(at("company_id"));
  h.dayOfWeek = Convert::toIntOrZero(at("day_of_week"));
  h.openTime = Convert::toStringOrEmpty(at("open_time"));
  h.closeTime = Convert::toStringOrEmpty(at("close_time"));
  h.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  h.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  return h;
}

Json CompanyBusinessHour::toMap() const {
  using namespace record_fields;
  JsonObject m;
  m["id"] = id;
  if (companyId != 0) m["company_id"] = companyId;
  m["day_of_week"] = dayOfWeek;
  // Leaving an empty time out loses nothing, as fromMap reads a missing one as empty again.
  if (!openTime.isEmpty()) m["open_time"] = textJson(openTime);
  if (!closeTime.isEmpty()) m["close_time"] = textJson(closeTime);
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  return m;
}

// With both times empty, only the translated word and its two spaces remain.
QString CompanyBusinessHour::getFormattedTime() const {
  return formatTime(openTime) + QLatin1Char(' ') + Translations::tr(QStringLiteral("as")) +
         QLatin1Char(' ') + formatTime(closeTime);
}

QString CompanyBusinessHour::formatTime(const QString& time) {
  const QStringList parts = time.split(QLatin1Char(':'));
  // Splitting "8" or an empty text gives one part, so this check also keeps parts[1] within range.
  if (parts.size() < 2) return time;
  return parts[0] + QLatin1Char(':') + parts[1];
}

}  // namespace zunaro
