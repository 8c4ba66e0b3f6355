#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

namespace zunaro {

// One opening interval of one weekday.
class CompanyBusinessHour {
 public:
  qint64 id{};
  qint64 companyId{};
  qint64 dayOfWeek{};  // 0 Sunday … 6 Saturday
  QString openTime;    // "HH:mm" or "HH:mm:ss"
  QString closeTime;
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};

  static CompanyBusinessHour fromMap(const Json& map);
  // Leaves out `company_id` when it is 0 and every empty text.
  Json toMap() const;

  // "08:00 às 18:00": both times cut by formatTime around the translation
  // of "as".
  QString getFormattedTime() const;
  // `_formatTime`: hours and minutes of a time text ("08:30:00" gives
  // "08:30"); a text without a colon unchanged.
  static QString formatTime(const QString& time);
};

}  // namespace zunaro
