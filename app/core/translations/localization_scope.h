#pragma once

#include "translations/translations.h"

#include <functional>
#include <memory>
#include <optional>

class QTranslator;

namespace zunaro {

// The locale that the root window shows, and whether the current context
// exists. While one lives, it is the localization that Translations::tr()
// reads (Translations::setLocalization): it registers itself when made, and
// the newest live one wins, so a test's own scope never sees another's
// language and nothing outlives its owner.
//
// The current context is the root navigator's: the navigation service
// installs a probe that answers whether its page stack is up inside a shown
// main window. Without a probe there is no context, and tr answers keys.
class LocalizationScope {
 public:
  LocalizationScope();
  ~LocalizationScope();
  LocalizationScope(const LocalizationScope&) = delete;
  LocalizationScope& operator=(const LocalizationScope&) = delete;

  // Loads the locale (as the localisation delegate does) and replaces the
  // previous one. Qt's own texts (file dialogs, standard buttons, the
  // editing menu of fields) follow it while this scope lives, when Qt's
  // translations for the language are installed.
  void setLocale(const AppLocale& locale);
  // The loaded Translations, whether or not a context exists.
  const Translations* loaded() const { return translations_ ? &*translations_ : nullptr; }

  void setContextProbe(std::function<bool()> probe) { probe_ = std::move(probe); }
  bool hasContext() const { return probe_ && probe_(); }

  // The Translations of the current context: null while there is none.
  const Translations* current() const { return hasContext() ? loaded() : nullptr; }

 private:
  void installQtTexts(const AppLocale& locale);

  std::optional<Translations> translations_;
  std::unique_ptr<QTranslator> qtTexts_;
  std::function<bool()> probe_;
};

}  // namespace zunaro
