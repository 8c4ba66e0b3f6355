#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace zunaro {

// A reply body kept on disk instead of in memory (a spreadsheet export): a
// temporary file of this process alone, gone when the last copy of the
// handle goes or the process ends, however it ends (platform/temp_files.h).
// Copies share the file. Written while the reply arrives, read once it is
// whole.
class ReplyFile {
 public:
  ReplyFile() = default;

  // An empty temporary file; a null handle with the reason when it cannot
  // be made.
  static ReplyFile create(QString* error = nullptr);
  // A file holding `bytes`: content that is in memory already.
  static ReplyFile fromBytes(const QByteArray& bytes, QString* error = nullptr);

  // Removes reply files of earlier runs from the temporary folder (those a
  // killed run left, or a build that named them): once per process, off the
  // calling thread.
  static void sweepStale();
  // The same, now, in `folder`; answers how many went.
  static int sweepStaleIn(const QString& folder);

  bool isNull() const { return !state_; }
  explicit operator bool() const { return !isNull(); }
  // A name that opens the file while the handle lives (it may have no name
  // in any folder: "/proc/self/fd/N" on Linux).
  QString path() const;
  qint64 size() const;

  // While the reply arrives. False, with errorString(), when the disk
  // refuses it.
  bool append(const QByteArray& bytes);
  // Closes the file after the last byte.
  bool finish();
  QString errorString() const;

  // The whole body: for small files only.
  QByteArray readAll() const;
  // Copies the body to `target`, which is replaced only once the copy is
  // whole (a file beside it, renamed at the end): a copy that fails leaves
  // what was there. Empty on success, else the reason. Safe to run off the
  // UI thread once the file is finished.
  QString copyTo(const QString& target) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace zunaro
