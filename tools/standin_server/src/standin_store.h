#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace standin {

// The stand-in's in-memory data: named JSON values, seeded from the seed
// folder's <name>.json files. An array value is a collection of rows with
// integer ids.
class StandinStore {
 public:
  // Loads every *.json of the folder; a file that is not JSON is an error
  // (answered, nothing is loaded from it).
  bool load(const QString& folder, QString* error = nullptr);

  QStringList names() const { return values_.keys(); }
  bool contains(const QString& name) const { return values_.contains(name); }
  QJsonValue value(const QString& name) const { return values_.value(name); }
  void set(const QString& name, const QJsonValue& value) { values_.insert(name, value); }

  QJsonArray rows(const QString& collection) const;
  // The row whose "id" equals id, or an empty object.
  QJsonObject row(const QString& collection, qint64 id) const;
  // Gives the row the next id when it has none; answers the stored row.
  QJsonObject insertRow(const QString& collection, QJsonObject row);
  bool replaceRow(const QString& collection, const QJsonObject& row);
  bool removeRow(const QString& collection, qint64 id);
  qint64 nextId(const QString& collection) const;

 private:
  QHash<QString, QJsonValue> values_;
};

// Where the seed files are: $ZUNARO_STANDIN_SEED when set, else the source
// tree's seed folder.
QString defaultSeedFolder();

}  // namespace standin
