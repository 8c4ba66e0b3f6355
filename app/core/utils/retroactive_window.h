#pragma once

#include <QDateTime>

namespace zunaro {

// The window a launch date recorded after the fact must fall in: from seven
// days before now to sixty seconds after it, both ends included.
inline constexpr qint64 kRetroactiveWindowBeforeSeconds = 7 * 24 * 60 * 60;
inline constexpr qint64 kRetroactiveWindowAfterSeconds = 60;

// Whether a launch date is accepted at `now` (an invalid date never is).
inline bool isInsideRetroactiveWindow(const QDateTime& date, const QDateTime& now) {
  if (!date.isValid()) return false;
  const qint64 ms = now.msecsTo(date);
  return ms >= -kRetroactiveWindowBeforeSeconds * 1000 &&
         ms <= kRetroactiveWindowAfterSeconds * 1000;
}

}  // namespace zunaro
