#include "service/api/send_once_body.h"

#include <cstring>

namespace zunaro {

SendOnceBody::SendOnceBody(QByteArray bytes, QObject* parent)
    : QIODevice(parent), bytes_(std::move(bytes)) {
  open(QIODevice::ReadOnly);
}

bool SendOnceBody::reset() {
  // Before the first byte went out a rewind changes nothing; after it, it
  // would be a second send. An empty body never shows that it went out, so
  // it is never rewound.
  return pos() == 0 && !bytes_.isEmpty();
}

bool SendOnceBody::seek(qint64 pos) {
  if (pos < QIODevice::pos()) return false;
  return QIODevice::seek(pos);
}

qint64 SendOnceBody::readData(char* data, qint64 maxSize) {
  const qint64 at = pos();
  const qint64 count = qMin(maxSize, qint64(bytes_.size()) - at);
  if (count <= 0) return 0;
  std::memcpy(data, bytes_.constData() + at, size_t(count));
  return count;
}

}  // namespace zunaro
