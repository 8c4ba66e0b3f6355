// The preferences file as the store reads it at start-up: any bytes give a
// store with values or an empty one, never a crash; and a file that reads as
// an object is written back with every value it held.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "singleton/preferences_store.h"
#include "utils/json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::quietQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zunaro;
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("preferences.json"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  {
    PreferencesStore::Options options;
    options.filePath = path;
    PreferencesStore store(options);
    for (const QString& key : store.getKeys()) {
      (void)store.getString(key);
      (void)store.getInt(key);
      (void)store.getDouble(key);
      (void)store.getBool(key);
      (void)store.getStringList(key);
    }
    // A write puts back what was read, plus one value.
    (void)store.setString(QStringLiteral("fuzz"), QStringLiteral("x"));
  }
  const std::optional<Json> before =
      parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (before && before->is_object() && !before->get_object().contains("fuzz")) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      const std::optional<Json> after = parseJson(file.readAll());
      if (!after || !after->is_object()) std::abort();
      JsonObject rest = after->get_object();
      rest.erase("fuzz");
      if (Json(rest) != *before) std::abort();
    }
  }
  // Files kept aside would pile up, one per run.
  QDir dir(folder.path());
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) dir.remove(name);
  return 0;
}
