/*
 * Turns translation keys into texts of the current locale, fills their placeholders and keeps Qt's
 * default locale in step. The static tr calls ask the registered LocalizationScope for its current
 * Translations through instance(), look the key up with translate() and hand the answer to fill().
 * Two pieces of state are shared by the process: the pointer to the scope, which is not owned and
 * must be cleared before the scope goes away, and the formatting locale.
 */
#include "translations/translations.h"

#include "translations/localization_scope.h"
#include "translations/translation_catalog.h"
#include "utils/logging/log_categories.h"

#include <QDebug>
#include <QLocale>
#include <QLoggingCategory>

#include <algorithm>

namespace zunaro {
namespace {

// From info level up, so the debug lines of getCurrentLanguage stay silent unless a logging rule
// turns them on.
Q_LOGGING_CATEGORY(lcTranslations, "zunaro.translations", QtInfoMsg)

struct FormattingLocaleState {
  QString text;
  QLocale locale{QLocale::c()};
};

FormattingLocaleState& formattingState() {
  static FormattingLocaleState state;
  return state;
}

// Read and set on the UI thread only, as the widgets that show the texts.
const LocalizationScope* g_localization = nullptr;

}  // namespace

QString AppLocale::text() const {
  return countryCode.isEmpty() ? languageCode : languageCode + QLatin1Char('_') + countryCode;
}

// localeText_ is computed from locale_, so locale_ must stay declared before it in the class.
Translations::Translations(AppLocale locale, const TranslationCatalog* catalog)
    : locale_(std::move(locale)), localeText_(locale_.text()) {
  const TranslationCatalog& tables = catalog ? *catalog : TranslationCatalog::builtIn();
  // Resolved once, so a look-up is one hash read.
  table_ = tables.table(localeText_);
  // With the built-in tables "es_MX" ends up on "es", while "pt_PT" finds neither "pt_PT" nor "pt"
  // and leaves table_ null.
  if (!table_) table_ = tables.table(locale_.languageCode);
  // The built-in English table, the fall-back of a missing key, is built
  // only when a key is missing: a start pays for the language in force alone.
  if (catalog) english_ = catalog->table(QStringLiteral("en"));
  // Only the language code, "pt" for "pt_BR"; the next instance() that finds this object current
  // replaces it with the full text.
  setFormattingLocale(locale_.languageCode);
}

QString Translations::translate(const QString& key) const {
  if (!table_) return key;
  const auto own = table_->constFind(key);
  if (own != table_->constEnd()) return own.value();
  const Table* english = english_;
  // english_ is also null when a catalog of the caller's own has no "en". Asking holds() keeps
  // built-in English texts from mixing into such a catalog.
  if (!english && TranslationCatalog::builtIn().holds(table_)) {
    english = TranslationCatalog::builtIn().table(QStringLiteral("en"));
  }
  if (english) {
    const auto found = english->constFind(key);
    if (found != english->constEnd()) return found.value();
  }
  return key;
}

const LocalizationScope* Translations::localization() {
  return g_localization;
}

void Translations::setLocalization(const LocalizationScope* localization) {
  g_localization = localization;
}

const Translations* Translations::instance() {
  const LocalizationScope* localization = g_localization;
  if (!localization) return nullptr;
  const Translations* current = localization->current();
  // A side effect callers rely on: numbers formatted after a tr() follow the language now in
  // force, even if it changed since the last call.
  if (current) setFormattingLocale(current->localeText());
  return current;
}

QString Translations::tr(const QString& key) {
  const Translations* current = instance();
  return current ? current->translate(key) : key;
}

QString Translations::tr(const QString& key, const QString& first) {
  // Fills whatever tr answered, so a key returned for want of a text has its "#" replaced too.
  return fill(tr(key), first);
}

QString Translations::tr(const QString& key, const QString& first, const QString& second) {
  return fill(tr(key), first, second);
}

QString Translations::tr(const QString& key, const Placeholders& values) {
  return fill(tr(key), values);
}

QString Translations::getCurrentLanguage() {
  const LocalizationScope* localization = g_localization;
  if (!localization || !localization->hasContext()) {
    qCDebug(lcTranslations) << "language: en (no current context)";
    return QStringLiteral("en");
  }
  const Translations* current = instance();
  if (!current) {
    qCDebug(lcTranslations) << "language: failed (no locale loaded)";
    return QStringLiteral("failed");
  }
  const QString& text = current->localeText();
  qCDebug(lcTranslations).noquote() << "language:" << text;
  return text;
}

QString Translations::fill(const QString& text, const QString& first) {
  QString out;
  out.reserve(text.size() + first.size());
  for (const QChar c : text) {
    if (c == QLatin1Char('#')) {
      out += first;
    } else {
      out += c;
    }
  }
  return out;
}

QString Translations::fill(const QString& text, const QString& first, const QString& second) {
  QString out;
  out.reserve(text.size() + first.size() + second.size());
  // "# / @" with "@" and "5" gives "@ / 5": the inserted "@" is not read again.
  for (const QChar c : text) {
    if (c == QLatin1Char('#')) {
      out += first;
    } else if (c == QLatin1Char('@')) {
      out += second;
    } else {
      out += c;
    }
  }
  return out;
}

QString Translations::fill(const QString& text, const Placeholders& values) {
  // Longest token first, so "#ITEM#" wins over a shorter token that starts it.
  Placeholders tokens;
  for (const auto& value : values) {
    // An empty token would match at every position without moving i forward, and the loop below
    // would never end.
    if (!value.first.isEmpty()) tokens.append(value);
  }
  // Stable, so of two equal tokens the one given first wins.
  std::stable_sort(tokens.begin(), tokens.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    bool replaced = false;
    for (const auto& [token, value] : tokens) {
      // "#days left" with "#days" as "3": the match at 0 writes "3" and moves i to 5, then " left"
      // is copied character by character.
      if (QStringView(text).mid(i).startsWith(token)) {
        out += value;
        i += token.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text.at(i++);
  }
  return out;
}

QString Translations::formattingLocale() {
  return formattingState().text;
}

void Translations::setFormattingLocale(const QString& text) {
  FormattingLocaleState& state = formattingState();
  // tr runs many times per frame: rebuild the QLocale only when the text
  // changes, and set it again only when someone else changed the default.
  if (text != state.text) {
    state.text = text;
    state.locale = QLocale(text);
  }
  // QLocale() is a copy of the current default, so this notices a change made elsewhere.
  if (QLocale() != state.locale) QLocale::setDefault(state.locale);
}

}  // namespace zunaro
