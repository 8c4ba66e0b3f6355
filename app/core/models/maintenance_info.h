#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// The notice the server sends with a 503 while it is under maintenance.
class MaintenanceInfo {
 public:
  MaintenanceInfo() = default;
  MaintenanceInfo(QString title, QString description, std::optional<QString> timeStart = {},
                  std::optional<QString> timeToFinish = {})
      : title(std::move(title)),
        description(std::move(description)),
        timeStart(std::move(timeStart)),
        timeToFinish(std::move(timeToFinish)) {}

  QString title;
  QString description;
  std::optional<QString> timeStart;     // as sent
  std::optional<QString> timeToFinish;  // as sent (UTC unless it says otherwise)

  // The camel-case keys win; the snake-case ones are read when those are
  // absent or null.
  static MaintenanceInfo fromMap(const Json& map);

  // The expected end in local time as "HH:mm", or nothing.
  std::optional<QString> formattedEndTime() const;
  // A time text without a zone is taken as UTC; one with a zone ("Z" or a
  // numeric offset) keeps it. Local time, or nothing when it does not parse.
  static std::optional<QDateTime> parseUtcToLocal(const std::optional<QString>& text);

  QString toString() const;
};

}  // namespace zunaro
