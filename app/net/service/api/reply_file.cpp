/*
 * Keeps one reply's bytes in a private temporary file behind a state that copies of a handle
 * share. create() opens the file, append() adds to it as data arrives and finish() flushes it;
 * only then can readAll() and copyTo() count on the whole body, since they open the file anew. A
 * failed write or flush is remembered in the state and stops later writes.
 */
#include "service/api/reply_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThreadPool>

#include <mutex>

#include "platform/temp_files.h"

namespace zunaro {
namespace {

// Reply files start so in the temporary folder, while they have a name.
constexpr char kPrefix[] = "zunaro-reply-";

// The file opened again for reading, with its own position.
bool openForReading(const platform::PrivateTempFile& file, QFile& in) {
  const int fd = platform::ReopenForReading(file);
  return fd >= 0 && in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

}  // namespace

// `file` is declared after `handle`, so it is destroyed first and closes the descriptor while the
// handle still exists.
struct ReplyFile::State {
  platform::PrivateTempFile handle;
  QFile file;  // writes through handle.fd, and closes it last
  qint64 size{0};
  QString error;
};

ReplyFile ReplyFile::create(QString* error) {
  sweepStale();
  auto state = std::make_shared<State>();
  std::string reason;
  state->handle = platform::OpenPrivateTempFile(QDir::tempPath().toStdString(), kPrefix, &reason);
  if (state->handle.fd < 0 ||
      !state->file.open(state->handle.fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
    // Without a descriptor the reason comes from the platform call; with one, it was QFile that
    // failed to open it.
    if (error) {
      *error = state->handle.fd < 0 ? QString::fromStdString(reason) : state->file.errorString();
    }
    return {};
  }
  ReplyFile made;
  made.state_ = std::move(state);
  return made;
}

void ReplyFile::sweepStale() {
  static std::once_flag once;
  // The flag covers only the queuing: the sweep runs on a pool thread and create() does not wait
  // for it.
  std::call_once(once, [] {
    const QString folder = QDir::tempPath();
    QThreadPool::globalInstance()->start([folder] { sweepStaleIn(folder); });
  });
}

int ReplyFile::sweepStaleIn(const QString& folder) {
  return platform::SweepStaleTempFiles(folder.toStdString(), kPrefix);
}

ReplyFile ReplyFile::fromBytes(const QByteArray& bytes, QString* error) {
  ReplyFile made = create(error);
  if (made.isNull()) return {};
  if (!made.append(bytes) || !made.finish()) {
    if (error) *error = made.errorString();
    return {};
  }
  return made;
}

QString ReplyFile::path() const {
  return state_ ? QString::fromStdString(state_->handle.path) : QString();
}

qint64 ReplyFile::size() const {
  return state_ ? state_->size : 0;
}

// QFile buffers, so a full disk may show up only in finish(). A short write is a failure and is
// not counted in `size`.
bool ReplyFile::append(const QByteArray& bytes) {
  if (!state_ || !state_->error.isEmpty()) return false;
  if (state_->file.write(bytes) != bytes.size()) {
    state_->error = state_->file.errorString();
    return false;
  }
  state_->size += bytes.size();
  return true;
}

bool ReplyFile::finish() {
  if (!state_ || !state_->error.isEmpty()) return false;
  if (!state_->file.isOpen()) return true;
  // Pushes the buffered bytes out; without this a reader with its own descriptor could miss the
  // tail.
  if (!state_->file.flush()) {
    state_->error = state_->file.errorString();
    return false;
  }
  // Kept open: the file lives as long as its descriptor, and readers open
  // it again for themselves.
  return true;
}

QString ReplyFile::errorString() const {
  return state_ ? state_->error : QString();
}

// Empty for a null handle, an unreadable file and an empty body alike.
QByteArray ReplyFile::readAll() const {
  if (!state_) return {};
  QFile in;
  if (!openForReading(state_->handle, in)) return {};
  return in.readAll();
}

QString ReplyFile::copyTo(const QString& target) const {
  if (!state_) return QStringLiteral("nenhum arquivo");
  QFile in;
  if (!openForReading(state_->handle, in)) return QStringLiteral("arquivo temporário ilegível");
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return out.errorString();
  // Bounds the memory used: a body of 2.5 MiB goes over in reads of at most 1 MiB.
  constexpr qint64 kChunk = 1024 * 1024;
  qint64 copied = 0;
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(kChunk);
    // An empty read is either an error, reported at once, or an early end, which is left to the
    // size check below.
    if (chunk.isEmpty()) {
      if (in.error() != QFileDevice::NoError) return in.errorString();
      break;
    }
    if (out.write(chunk) != chunk.size()) return out.errorString();
    copied += chunk.size();
  }
  // A file that changed under us is not handed over as the reply.
  if (copied != state_->size) return QStringLiteral("arquivo incompleto");
  if (!out.commit()) return out.errorString();
  return {};
}

}  // namespace zunaro
