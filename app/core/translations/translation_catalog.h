#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace zunaro {

// Tables of texts by translation key, found by locale text ("pt_BR", "en",
// "es", "it"). The built-in catalog is built once from the compiled tables;
// tests build small ones of their own.
class TranslationCatalog {
 public:
  using Table = QHash<QString, QString>;

  // The built-in tables: "pt_BR", "en", "es", and "it" showing the English table.
  static const TranslationCatalog& builtIn();

  void addTable(const QString& localeText, std::shared_ptr<const Table> table);
  // The table of a locale text, or null when there is none.
  const Table* table(const QString& localeText) const;
  QStringList localeTexts() const { return tables_.keys(); }

 private:
  QHash<QString, std::shared_ptr<const Table>> tables_;
};

}  // namespace zunaro
