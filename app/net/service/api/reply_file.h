#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryFile;

namespace zunaro {

// A reply body kept on disk instead of in memory (a spreadsheet export): a
// temporary file, removed when the last copy of the handle goes. Copies
// share the file. Written while the reply arrives, read once it is whole.
class ReplyFile {
 public:
  ReplyFile() = default;

  // An empty temporary file; a null handle with the reason when it cannot
  // be made.
  static ReplyFile create(QString* error = nullptr);
  // A file holding `bytes`: content that is in memory already.
  static ReplyFile fromBytes(const QByteArray& bytes, QString* error = nullptr);

  bool isNull() const { return !state_; }
  explicit operator bool() const { return !isNull(); }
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
