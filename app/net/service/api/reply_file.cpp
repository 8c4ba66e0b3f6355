#include "service/api/reply_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

namespace zunaro {

struct ReplyFile::State {
  QTemporaryFile file{QDir::tempPath() + QStringLiteral("/zunaro-reply-XXXXXX")};
  QString path;
  qint64 size{0};
  QString error;
};

ReplyFile ReplyFile::create(QString* error) {
  auto state = std::make_shared<State>();
  if (!state->file.open()) {
    if (error) *error = state->file.errorString();
    return {};
  }
  state->path = state->file.fileName();
  ReplyFile made;
  made.state_ = std::move(state);
  return made;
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
  return state_ ? state_->path : QString();
}

qint64 ReplyFile::size() const {
  return state_ ? state_->size : 0;
}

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
  if (!state_->file.flush()) {
    state_->error = state_->file.errorString();
    return false;
  }
  // Closed, so it can be read by its name on every system; it stays on
  // disk until the last handle goes.
  state_->file.close();
  return true;
}

QString ReplyFile::errorString() const {
  return state_ ? state_->error : QString();
}

QByteArray ReplyFile::readAll() const {
  if (!state_) return {};
  QFile in(state_->path);
  if (!in.open(QIODevice::ReadOnly)) return {};
  return in.readAll();
}

QString ReplyFile::copyTo(const QString& target) const {
  if (!state_) return QStringLiteral("nenhum arquivo");
  QFile in(state_->path);
  if (!in.open(QIODevice::ReadOnly)) return in.errorString();
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return out.errorString();
  constexpr qint64 kChunk = 1024 * 1024;
  qint64 copied = 0;
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(kChunk);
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
