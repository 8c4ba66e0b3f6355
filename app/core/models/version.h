#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// One published version of the application.
class Version {
 public:
  qint64 id{};
  QString version;
  QString title;
  QString description;
  QString operatingSystem;  // "windows", "android", "ios", "web", "macos" or "linux"
  bool mandatory{false};
  bool isSilent{true};
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};

  // An absent `is_silent` reads as false, unlike a new version.
  static Version fromMap(const Json& map);
  // Only for copies; never sent.
  Json toMap() const;
  // fromMap of toMap.
  std::optional<Version> copy() const;
};

}  // namespace zunaro
