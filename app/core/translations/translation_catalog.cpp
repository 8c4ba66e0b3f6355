/*
 * Keeps tables of texts by locale text and builds the compiled ones on demand. Registration fills
 * a hash with shared entries, each holding a finished table or a builder. A look-up through
 * table() settles the entry once and publishes its pointer in ready, which holds() compares
 * without building anything. The hash has no lock, so add every table before threads start looking
 * up.
 */
#include "translations/translation_catalog.h"

#include "translations/translation_data.h"

#include <algorithm>

namespace zunaro {
namespace {

std::shared_ptr<const TranslationCatalog::Table> compiledTable(const char* const* texts) {
  auto table = std::make_shared<TranslationCatalog::Table>();
  table->reserve(translation_data::kKeyCount);
  for (int i = 0; i < translation_data::kKeyCount; ++i) {
    table->insert(QString::fromUtf8(translation_data::kKeys[i]), QString::fromUtf8(texts[i]));
  }
  return table;
}

void makeBuiltIn(TranslationCatalog& catalog) {
  // Italian is offered as a language but has no table of its own.
  catalog.addLazyTable({QStringLiteral("en"), QStringLiteral("it")},
                       [] { return compiledTable(translation_data::k_en); });
  catalog.addLazyTable({QStringLiteral("pt_BR")},
                       [] { return compiledTable(translation_data::k_pt_BR); });
  catalog.addLazyTable({QStringLiteral("es")},
                       [] { return compiledTable(translation_data::k_es); });
}

}  // namespace

const TranslationCatalog& TranslationCatalog::builtIn() {
  static const TranslationCatalog catalog = [] {
    TranslationCatalog built;
    makeBuiltIn(built);
    return built;
  }();
  return catalog;
}

void TranslationCatalog::addTable(const QString& localeText, std::shared_ptr<const Table> table) {
  auto entry = std::make_shared<Entry>();
  // No builder here: the first look-up only copies the pointer into ready, and until then holds()
  // answers false for this table.
  entry->table = std::move(table);
  tables_.insert(localeText, std::move(entry));
}

void TranslationCatalog::addLazyTable(const QStringList& localeTexts, Builder build) {
  // One entry serves all the given texts, so "en" and "it" share a single build and answer the
  // same pointer.
  auto entry = std::make_shared<Entry>();
  entry->build = std::move(build);
  for (const QString& text : localeTexts) tables_.insert(text, entry);
}

const TranslationCatalog::Table* TranslationCatalog::table(const QString& localeText) const {
  const auto found = tables_.constFind(localeText);
  if (found == tables_.constEnd()) return nullptr;
  Entry& entry = *found.value();
  // Concurrent callers wait for the first one. A builder that throws leaves the flag unset, so the
  // next look-up tries again.
  std::call_once(entry.built, [&entry] {
    if (entry.build) entry.table = entry.build();
    entry.ready = entry.table.get();
  });
  return entry.table.get();
}

bool TranslationCatalog::holds(const Table* table) const {
  if (table == nullptr) return false;
  return std::any_of(
      tables_.cbegin(), tables_.cend(),
      [table](const std::shared_ptr<Entry>& entry) { return entry->ready == table; });
}

}  // namespace zunaro
