// The preferences file as the store reads it at start-up: any bytes give a
// store with values or an empty one, never a crash.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz_support.h"
#include "singleton/preferences_store.h"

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
  // Files kept aside would pile up, one per run.
  QDir dir(folder.path());
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) dir.remove(name);
  return 0;
}
