#pragma once

#include <QString>
#include <QStringList>

#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "utils/clock.h"
#include "utils/json.h"

namespace zunaro {

class ErrorLogger;
class SecretProtector;

// The application's key-value preferences: one JSON object in a file of the
// application-data folder, private to the user (0600). Read once when the
// store is made; every change is saved at once, atomically, so a crash never
// leaves half a file (a large value changed often may instead be built and
// saved on the store's writer thread: setJsonInBackground). A file that
// cannot be read as a JSON object is kept
// aside as "<name>.corrupt-<time>", the store starts empty and the error log
// says so. The tokens under "jwt" and "refresh" go through the secret
// protector. Values are text, integer, floating-point, boolean or a list of
// texts; a getter of the wrong kind answers nothing.
class PreferencesStore {
 public:
  static constexpr const char* kFileName = "preferences.json";

  struct Options {
    QString filePath;                            // empty: defaultFilePath()
    ErrorLogger* logger{};                       // empty: problems go to the console only
    std::shared_ptr<SecretProtector> protector;  // empty: the platform's
    Clock clock;                                 // names a file kept aside
  };

  PreferencesStore();
  explicit PreferencesStore(Options options);
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // "<application data>/preferences.json".
  static QString defaultFilePath();
  // Keys whose values are stored protected.
  static bool isProtectedKey(const QString& key);

  QString filePath() const { return filePath_; }
  // False while changes cannot reach the disk (the file could not be read
  // nor moved aside, so writing would destroy it).
  bool canPersist() const { return canPersist_; }
  // Where an unreadable file was kept aside when the store opened; empty
  // when the file was fine.
  QString keptAsidePath() const { return keptAside_; }

  std::optional<QString> getString(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  // An integer value reads as a double too.
  std::optional<double> getDouble(const QString& key) const;
  std::optional<bool> getBool(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;
  bool containsKey(const QString& key) const;
  QStringList getKeys() const;
  // A structured value (object, list …) as stored, or null; valid until the
  // next change of the store. Never for protected keys.
  const Json* getJson(const QString& key) const;

  // Each answers whether the change reached the disk. The value is kept for
  // this run even when it did not.
  bool setString(const QString& key, const QString& value);
  bool setInt(const QString& key, qint64 value);
  bool setDouble(const QString& key, double value);
  bool setBool(const QString& key, bool value);
  bool setStringList(const QString& key, const QStringList& value);
  // Stores a structured value as it is (no text to escape); refused (false)
  // for protected keys, which hold text only.
  bool setJson(const QString& key, Json value);
  bool remove(const QString& key);
  // Removes several keys with one write of the file.
  bool removeKeys(const QStringList& keys);
  bool clear();

  // Sets `key` to the value `make` builds, with the building, its JSON text
  // and the file's write done on the store's writer thread: for a large
  // value changed often (the open orders' offline copy), which would hold
  // the UI thread for milliseconds. The value takes its place when the
  // thread hands it back (from the event loop); reading the key before that
  // (a getter, containsKey, getKeys) waits for it. A later change of the key
  // (a setter, remove, clear, another background value) wins over it, even
  // one made before it is built. `make` runs on another thread, so it must
  // own everything it reads; when it throws, the key is removed. Writes
  // reach the file in the order they were made, each atomically; one that
  // finds a newer state already written is skipped.
  void setJsonInBackground(const QString& key, std::function<Json()> make);
  // Waits until every background value is in the store and every write has
  // ended (the destructor does too).
  void waitForBackgroundWork();
  bool hasBackgroundWork() const { return !building_.isEmpty() || backgroundWrites_ > 0; }

  // Runs the changes with one write of the file at the end (also when they
  // throw, which then goes on); answers whether that write reached the disk.
  bool batch(const std::function<void()>& changes);
  // How many times the file was written (successfully or not) by this store.
  int writeCount() const { return writeCount_; }

 private:
  struct Background;

  void load();
  void keepAside(const QString& reason);
  bool save();
  // Writes the file from the writer thread; the caller goes on at once.
  void saveInBackground();
  // The file's text, from each value's text (made once per change).
  std::string fileText();
  bool setValue(const QString& key, Json value);
  // A change made here: background values of the key still being built
  // are dropped when they come back.
  void changed(const QString& key);
  const Json* find(const QString& key) const;
  // Takes in what the writer thread has handed back.
  void collect();
  // Frees a large old value on the writer thread: freeing hundreds of
  // kilobytes costs the UI thread a millisecond or more.
  void freeInBackground(Json value, std::string text);
  // Waits for the key's background values (all of them when `key` is null).
  void settle(const QString* key);
  void logProblem(const QString& message, const QString& category, const QString& detail) const;

  QString filePath_;
  ErrorLogger* logger_{};
  std::shared_ptr<SecretProtector> protector_;
  Clock clock_;
  JsonObject values_;
  bool canPersist_{true};
  int batchDepth_{0};
  bool batchDirty_{false};
  int writeCount_{0};
  QString keptAside_;
  // Each value's JSON text, by key, made when a write first needs it.
  std::unordered_map<std::string, std::string> texts_;
  // The latest change of each key, so a background value that lost to a
  // later change is dropped.
  QHash<QString, quint64> changeOf_;
  quint64 changes_{0};
  // Background values of each key not yet taken in.
  QHash<QString, int> building_;
  int backgroundWrites_{0};
  quint64 generation_{0};
  std::unique_ptr<Background> background_;
};

}  // namespace zunaro
