#pragma once

#include "translations/translations.h"

class QLocale;

namespace zunaro {

// What the root window registers to load its texts: the four supported
// languages, loaded at once from the built-in tables, never reloaded.
class AppLocalizationsDelegate {
 public:
  // True for the language codes "en", "pt", "es" and "it".
  static bool isSupported(const AppLocale& locale);
  static Translations load(const AppLocale& locale);
  // The tables never change while the program runs.
  static bool shouldReload() { return false; }

  // The offered locale for a system locale: any Portuguese gives pt_BR,
  // Spanish es, Italian it, anything else (and no locale) en.
  static AppLocale resolve(const QLocale& system);
};

}  // namespace zunaro
