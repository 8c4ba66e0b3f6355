#pragma once

#include <QString>

#include "translations/translation_catalog.h"

namespace testing_support {

// A text drawn word-wrapped reaches the paint engine a line at a time:
// "Ranking de", then "clientes", a line that reads like a key. Whether
// `line`, drawn after `before`, is the end of a translated text.
inline bool endsWrappedText(const QString& before, const QString& line) {
  if (before.isEmpty()) return false;
  const QString joined = before + u' ' + line;
  const zunaro::TranslationCatalog& catalog = zunaro::TranslationCatalog::builtIn();
  for (const QString& locale : catalog.localeTexts()) {
    const zunaro::TranslationCatalog::Table* table = catalog.table(locale);
    if (!table) continue;
    for (auto it = table->cbegin(); it != table->cend(); ++it) {
      if (it.value().endsWith(joined)) return true;
    }
  }
  return false;
}

}  // namespace testing_support
