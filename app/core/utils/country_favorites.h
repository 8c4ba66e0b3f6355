#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zunaro {

// Favourite countries at the top of phone-number country pickers.
class CountryFavorites {
 public:
  // The first two-letter piece of the locale name, upper case: "pt_BR" → "PT".
  // The system's locale name when none is given.
  static std::optional<QString> deviceCountryCode();
  static std::optional<QString> deviceCountryCode(const QString& localeName);

  // The device's country first (unless it is PT), then BR, AR, UY, PY, CL,
  // BO, PE, EC, CO, VE without it, and PT last when that is the device's.
  static QStringList list();
  static QStringList list(const QString& localeName);
};

}  // namespace zunaro
