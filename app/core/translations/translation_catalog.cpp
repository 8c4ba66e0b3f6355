#include "translations/translation_catalog.h"

#include "translations/translation_data.h"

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

TranslationCatalog makeBuiltIn() {
  TranslationCatalog catalog;
  const auto english = compiledTable(translation_data::k_en);
  catalog.addTable(QStringLiteral("en"), english);
  // Italian is offered as a language but has no table of its own.
  catalog.addTable(QStringLiteral("it"), english);
  catalog.addTable(QStringLiteral("pt_BR"), compiledTable(translation_data::k_pt_BR));
  catalog.addTable(QStringLiteral("es"), compiledTable(translation_data::k_es));
  return catalog;
}

}  // namespace

const TranslationCatalog& TranslationCatalog::builtIn() {
  static const TranslationCatalog catalog = makeBuiltIn();
  return catalog;
}

void TranslationCatalog::addTable(const QString& localeText, std::shared_ptr<const Table> table) {
  tables_.insert(localeText, std::move(table));
}

const TranslationCatalog::Table* TranslationCatalog::table(const QString& localeText) const {
  const auto found = tables_.constFind(localeText);
  return found == tables_.constEnd() ? nullptr : found.value().get();
}

}  // namespace zunaro
