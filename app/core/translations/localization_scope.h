#pragma once

#include "translations/translations.h"

#include <functional>
#include <optional>

namespace zunaro {

// The locale that the root window shows, and whether the current context
// exists. Held by the AppScope; Translations::instance() reads it.
//
// The current context is the root navigator's: the navigation service
// installs a probe that answers whether its page stack is up inside a shown
// main window. Without a probe there is no context, and tr answers keys.
class LocalizationScope {
 public:
  // Loads the locale (as the localisation delegate does) and replaces the
  // previous one.
  void setLocale(const AppLocale& locale);
  // The loaded Translations, whether or not a context exists.
  const Translations* loaded() const { return translations_ ? &*translations_ : nullptr; }

  void setContextProbe(std::function<bool()> probe) { probe_ = std::move(probe); }
  bool hasContext() const { return probe_ && probe_(); }

  // The Translations of the current context: null while there is none.
  const Translations* current() const { return hasContext() ? loaded() : nullptr; }

 private:
  std::optional<Translations> translations_;
  std::function<bool()> probe_;
};

}  // namespace zunaro
