#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace zunaro {

// Tables of texts by translation key, found by locale text ("pt_BR", "en",
// "es", "it"). The built-in catalog builds each compiled table the first time
// it is asked for, so a start pays only for the language in force; tests
// build small ones of their own.
class TranslationCatalog {
 public:
  using Table = QHash<QString, QString>;

  // The built-in tables: "pt_BR", "en", "es", and "it" showing the English table.
  static const TranslationCatalog& builtIn();

  using Builder = std::function<std::shared_ptr<const Table>()>;

  void addTable(const QString& localeText, std::shared_ptr<const Table> table);
  // A table built by `build` on its first look-up (by any of the locale
  // texts given), once, from whichever thread asks first.
  void addLazyTable(const QStringList& localeTexts, Builder build);
  // The table of a locale text, or null when there is none.
  const Table* table(const QString& localeText) const;
  // Whether `table` is one of this catalog's tables already built.
  bool holds(const Table* table) const;
  QStringList localeTexts() const { return tables_.keys(); }

 private:
  struct Entry {
    std::once_flag built;
    Builder build;
    std::shared_ptr<const Table> table;
    std::atomic<const Table*> ready{nullptr};
  };
  QHash<QString, std::shared_ptr<Entry>> tables_;
};

}  // namespace zunaro
