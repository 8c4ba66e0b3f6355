#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace zunaro {

class LocalizationScope;
class TranslationCatalog;

// A locale of the user interface: language code and optional country code.
struct AppLocale {
  QString languageCode;
  QString countryCode;

  // "pt_BR", or the language code alone when there is no country code ("en").
  QString text() const;
};

// Named placeholders and their values, each token written whole as it stands
// in the text: "{count}", "#ITEM#", "#days".
using Placeholders = QList<std::pair<QString, QString>>;

// The texts of the user interface. Screens write translation keys and call
// Translations::tr("key") at the moment a text is shown.
class Translations {
 public:
  // Creating a Translations sets the formatting locale to the language code.
  // The catalog must outlive the object; null means the built-in tables.
  explicit Translations(AppLocale locale, const TranslationCatalog* catalog = nullptr);

  const AppLocale& locale() const { return locale_; }
  // "pt_BR", "en": what getCurrentLanguage answers for this locale.
  const QString& localeText() const { return localeText_; }

  // The key's text in this locale: the table of the locale text, else the
  // table of the language code; within it a missing key falls back to the
  // English table, then to the key. No table for either: the key.
  QString translate(const QString& key) const;

  // The Translations of the current context, or null while there is none.
  // Every call sets the formatting locale to the locale text.
  static const Translations* instance();

  // The localization that tr() reads: one per process, set by the user
  // interface's LocalizationScope while it lives (null: none, and tr answers
  // keys). One global is right here for the reason QLocale::setDefault is
  // one: the process shows one interface in one language, and every text,
  // deep in records, masks and printouts, must agree on it without being
  // handed it through every call.
  static const LocalizationScope* localization();
  static void setLocalization(const LocalizationScope* localization);

  // The key's text in the current language; the key itself while there is no
  // current context.
  static QString tr(const QString& key);
  // tr with every "#" replaced by first (and every "@" by second).
  static QString tr(const QString& key, const QString& first);
  static QString tr(const QString& key, const QString& first, const QString& second);
  // tr with named placeholders replaced ("{balance}", "#ITEM#", "#days").
  static QString tr(const QString& key, const Placeholders& values);

  // The locale text of the current context (the REST client's "language"
  // header): "en" without a current context, "failed" when the look-up fails.
  static QString getCurrentLanguage();

  // Placeholder helpers on a text already translated. One pass: a value is
  // never searched for placeholders itself.
  static QString fill(const QString& text, const QString& first);
  static QString fill(const QString& text, const QString& first, const QString& second);
  static QString fill(const QString& text, const Placeholders& values);

  // The process-wide formatting locale read by number and currency formats;
  // setting it also makes it Qt's default locale.
  static QString formattingLocale();
  static void setFormattingLocale(const QString& text);

 private:
  using Table = QHash<QString, QString>;

  AppLocale locale_;
  QString localeText_;
  const Table* table_{};
  const Table* english_{};
};

}  // namespace zunaro
