#pragma once

#include <QDateTime>

#include <functional>

namespace zunaro {

// "Now" as a local date-time. Code that depends on the current time takes a
// Clock so tests can fix it; an empty Clock reads the system clock.
using Clock = std::function<QDateTime()>;

inline QDateTime nowFrom(const Clock& clock) {
  return clock ? clock() : QDateTime::currentDateTime();
}

}  // namespace zunaro
