#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace zunaro {

// One question of the help pages (read only).
class Faq {
 public:
  qint64 id{};
  QString question;
  QString answer;
  std::optional<QString> youtubeLink;

  static Faq fromMap(const Json& map);
};

}  // namespace zunaro
