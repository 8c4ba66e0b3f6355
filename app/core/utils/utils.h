#pragma once

#include <QDateTime>
#include <QString>

#include "utils/clock.h"

namespace zunaro {

class UrlLauncherPlugin;

// General helpers: the date operations and opening the mobile app.
class Utils {
 public:
  static QString currentDate(const QString& pattern = QStringLiteral("dd/MM/yyyy HH:mm:ss"),
                             const Clock& clock = {});
  // First day of the current local month, "dd/MM/yyyy".
  static QString getFirstDayOfMonth(const Clock& clock = {});
  // The value's own wall-clock fields by the pattern, with Brazilian
  // Portuguese month and weekday names. Callers pass local values.
  static QString dateToString(const QDateTime& value, const QString& pattern);

  // Opens the mobile app through its link scheme "zunaroonline://" when the
  // system takes it, the store page otherwise. Failures are ignored.
  static void openApp(UrlLauncherPlugin* launcher, const QString& storeLink);
};

}  // namespace zunaro
