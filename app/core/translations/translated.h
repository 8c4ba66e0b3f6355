#pragma once

#include <QString>

#include "translations/translations.h"

namespace zunaro {

// Translations::tr for a key written as a plain literal, in place of a
// helper of its own in every file that shows texts.
inline QString translated(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace zunaro
