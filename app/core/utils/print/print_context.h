#pragma once

#include <QByteArray>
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

  const Configuration* config() const { return configuration ? &*configuration : nullptr; }
};

// A built document and what the user must be told about it. Empty bytes
// are the one sign that building failed.
struct PrintDocument {
  QByteArray bytes;
  QStringList errorToasts;  // in the order they arose

  bool ok() const { return !bytes.isEmpty(); }
};

}  // namespace zunaro
