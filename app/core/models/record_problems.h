#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zunaro {

// What one reader skipped in one record ("Product": "photos[0]: texto", …).
struct RecordProblem {
  QString record;
  QStringList skipped;
};

// Collects what the record readers skip while it lives. Records never write
// the error log themselves: the code that decodes outside input (a service
// reply, a stored value) opens a scope around the decoding and writes what it
// collected as one entry (see decodeLogged in net). Scopes nest per thread;
// the innermost live one collects. With no scope open, problems are dropped:
// a record built from our own data has nothing worth a log entry.
class RecordProblemScope {
 public:
  RecordProblemScope();
  ~RecordProblemScope();
  RecordProblemScope(const RecordProblemScope&) = delete;
  RecordProblemScope& operator=(const RecordProblemScope&) = delete;

  const QList<RecordProblem>& problems() const { return problems_; }
  bool isEmpty() const { return problems_.isEmpty(); }
  // Hands the collected problems over and starts empty again.
  QList<RecordProblem> take();

 private:
  friend void reportSkippedElements(const QString& record, const QStringList& skipped);
  QList<RecordProblem> problems_;
};

// Readers call this once per record with what they skipped in it; nothing
// happens when `skipped` is empty or no scope is open.
void reportSkippedElements(const QString& record, const QStringList& skipped);

}  // namespace zunaro
