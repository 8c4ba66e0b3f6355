/*
 * Reads a folder of JSON files into a hash keyed by file name and edits the array values as tables
 * of rows. The row methods work on a copy taken through rows(), and those that change something
 * put the whole array back under its name; a changed copy that is not put back is lost. Ids are
 * matched by scanning from the front, so the first match wins.
 */
#include "standin_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace standin {

// A missing folder returns before values_ is touched. A file that fails is skipped and the others
// still load, so false can come with a partly filled store, and error then names the last failure.
bool StandinStore::load(const QString& folder, QString* error) {
  const QDir dir(folder);
  if (!dir.exists()) {
    if (error) *error = QStringLiteral("seed folder not found: ") + folder;
    return false;
  }
  bool ok = true;
  const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
  for (const QString& name : files) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      if (error) *error = QStringLiteral("cannot read ") + file.fileName();
      ok = false;
      continue;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
      if (error) *error = file.fileName() + QStringLiteral(": ") + parseError.errorString();
      ok = false;
      continue;
    }
    // Drops just the last suffix: "a.b.json" is stored under "a.b".
    const QString key = QFileInfo(name).completeBaseName();
    values_.insert(
        key, document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
  }
  return ok;
}

// An unknown name or a value that is not an array gives an empty array, which the methods below
// rely on instead of checking first.
QJsonArray StandinStore::rows(const QString& collection) const {
  return values_.value(collection).toArray();
}

QJsonObject StandinStore::row(const QString& collection, qint64 id) const {
  for (const QJsonValue& row : rows(collection)) {
    if (row.toObject().value(QStringLiteral("id")).toInteger() == id) return row.toObject();
  }
  return {};
}

// Ids 3 and 7 give 8, and an empty collection gives 1. Removing the highest row frees its id
// again.
qint64 StandinStore::nextId(const QString& collection) const {
  qint64 highest = 0;
  for (const QJsonValue& row : rows(collection)) {
    highest = std::max(highest, row.toObject().value(QStringLiteral("id")).toInteger());
  }
  return highest + 1;
}

QJsonObject StandinStore::insertRow(const QString& collection, QJsonObject row) {
  // A missing or non-integer id reads as 0 and so gets a number; a positive id is kept as given.
  if (row.value(QStringLiteral("id")).toInteger() <= 0) {
    row.insert(QStringLiteral("id"), nextId(collection));
  }
  QJsonArray all = rows(collection);
  all.append(row);
  values_.insert(collection, all);
  return row;
}

bool StandinStore::replaceRow(const QString& collection, const QJsonObject& row) {
  QJsonArray all = rows(collection);
  const qint64 id = row.value(QStringLiteral("id")).toInteger();
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all.at(i).toObject().value(QStringLiteral("id")).toInteger() == id) {
      all.replace(i, row);
      values_.insert(collection, all);
      return true;
    }
  }
  return false;
}

bool StandinStore::removeRow(const QString& collection, qint64 id) {
  QJsonArray all = rows(collection);
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all.at(i).toObject().value(QStringLiteral("id")).toInteger() == id) {
      all.removeAt(i);
      values_.insert(collection, all);
      return true;
    }
  }
  return false;
}

QString defaultSeedFolder() {
  const QString fromEnvironment = qEnvironmentVariable("ZUNARO_STANDIN_SEED");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return QStringLiteral(ZUNARO_STANDIN_SEED_DIR);
}

}  // namespace standin
