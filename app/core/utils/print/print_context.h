#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/company.h"
#include "models/configuration.h"
#include "models/user.h"
#include "utils/clock.h"

namespace zunaro {

// What an order document shows beside the order: who prints, for which
// company, with which settings, at what time. Without a session there is
// no user, company or configuration, and every configuration flag counts
// as off.
struct PrintContext {
  std::optional<User> user;
  std::optional<Company> company;
  std::optional<Configuration> configuration;
  Clock clock;
  // The company logo for a receipt: the image file's bytes, or the picture
  // already prepared from them for this paper (which wins).
  std::optional<QByteArray> logo;
  std::optional<QImage> logoPicture;

  const Configuration* config() const { return configuration ? &*configuration : nullptr; }
};

// A built document and what the user must be told about it. Empty bytes
// are the one sign that building failed.
struct PrintDocument {
  QByteArray bytes;
  QStringList errorToasts;    // in the order they arose
  QStringList warningToasts;  // a part left out, the rest printed

  bool ok() const { return !bytes.isEmpty(); }
};

}  // namespace zunaro
