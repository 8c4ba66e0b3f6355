/*
 * Builds fault descriptions and plays the generated kind over a socket. streamGenerated creates a
 * GeneratedBody, which writes the head and then tops up the socket's queue whenever bytesWritten
 * reports progress, until the whole body or the cut point is reached. The body is made on demand
 * from a start, a repeated pattern and an end.
 */
#include "standin_stream.h"

#include <QPointer>
#include <QTcpSocket>

#include <algorithm>

namespace standin {

StandinFault StandinFault::stream(qint64 length, bool chunked, QByteArray start, QByteArray end) {
  StandinFault fault;
  fault.kind = Kind::Stream;
  fault.status = 200;
  // The length is raised until both ends fit: a start of 10 bytes and an end of 6 with length 4
  // give 16. The sizes must be read before the moves below.
  fault.length = std::max<qint64>(length, start.size() + end.size());
  fault.start = std::move(start);
  fault.end = std::move(end);
  fault.chunked = chunked;
  return fault;
}

// Counts body bytes, without chunk framing. Works on a copy, so the original fault can be reused.
StandinFault StandinFault::cutAfter(qint64 bytes) const {
  StandinFault copy = *this;
  copy.cutAt = bytes;
  return copy;
}

StandinFault StandinFault::filledWith(QByteArray pattern) const {
  StandinFault copy = *this;
  copy.filler = std::move(pattern);
  return copy;
}

namespace {

quint32 crc32Of(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial is
    // applied just when that bit was set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void appendLittleEndian(QByteArray& out, quint32 value) {
  for (int i = 0; i < 4; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// RFC 1952: a bare header, the deflate stream (qCompress's zlib stream
// without its 4-byte length, 2-byte header and 4-byte check) and the trailer.
QByteArray gzipOf(const QByteArray& body) {
  const QByteArray zlib = qCompress(body, 9);
  QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  out += zlib.mid(6, zlib.size() - 10);
  appendLittleEndian(out, crc32Of(body));
  appendLittleEndian(out, quint32(body.size()));
  return out;
}

}  // namespace

StandinFault StandinFault::gzipped(const QByteArray& body, qint64 keep, QByteArray contentType) {
  StandinFault fault;
  fault.kind = Kind::Error;
  fault.status = 200;
  fault.body = gzipOf(body);
  // Cuts the compressed bytes, not the original body; a negative keep leaves them whole.
  if (keep >= 0) fault.body.truncate(qsizetype(keep));
  fault.contentType = std::move(contentType);
  fault.contentEncoding = "gzip";
  return fault;
}

namespace {

constexpr qint64 kPiece = 256 * 1024;
// Written ahead of what the connection has taken: enough to keep it busy.
constexpr qint64 kAhead = 1024 * 1024;

class GeneratedBody : public QObject {
 public:
  GeneratedBody(QTcpSocket* socket, const StandinFault& fault)
      : QObject(socket), socket_(socket), fault_(fault) {
    pattern_ = fault_.filler.isEmpty() ? QByteArray("x") : fault_.filler;
    // A piece of filler starts anywhere in the pattern.
    filler_ = pattern_.repeated(qsizetype(kPiece / pattern_.size() + 2));
    connect(socket, &QTcpSocket::bytesWritten, this, &GeneratedBody::fill);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + fault_.contentType + "\r\n";
    head += fault_.chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                           : "Content-Length: " + QByteArray::number(fault_.length) + "\r\n";
    socket->write(head + "\r\n");
    fill();
  }

 private:
  // The body's bytes from `offset`, at most `count` of them.
  QByteArray piece(qint64 offset, qint64 count) const {
    // Each call answers from one region, so it may return less than count. With length 100, start
    // 10 and end 5, offsets 0, 10 and 95 give up to 10, 85 and 5 bytes.
    const qint64 fillerEnd = fault_.length - fault_.end.size();
    if (offset < fault_.start.size()) return fault_.start.mid(offset, count);
    if (offset < fillerEnd) {
      const qint64 phase = (offset - fault_.start.size()) % pattern_.size();
      return filler_.mid(qsizetype(phase), qsizetype(std::min(count, fillerEnd - offset)));
    }
    return fault_.end.mid(offset - fillerEnd, count);
  }

  void fill() {
    // Writing the closing chunk raises bytesWritten again; done_ keeps the ending from being
    // written twice.
    if (done_ || !socket_) return;
    const qint64 stop = fault_.cutAt >= 0 ? std::min(fault_.cutAt, fault_.length) : fault_.length;
    while (socket_->state() == QAbstractSocket::ConnectedState &&
           socket_->bytesToWrite() < kAhead && sent_ < stop) {
      const QByteArray bytes = piece(sent_, std::min(kPiece, stop - sent_));
      if (fault_.chunked) {
        socket_->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
      } else {
        socket_->write(bytes);
      }
      // Advances by what piece() returned, which can be less than was asked for.
      sent_ += bytes.size();
    }
    if (sent_ < stop) return;
    done_ = true;
    // A cut reply closes without its last chunk, or short of its Content-Length, so the client can
    // tell it is incomplete.
    if (stop < fault_.length) {
      socket_->disconnectFromHost();  // after what was written
    } else if (fault_.chunked) {
      socket_->write("0\r\n\r\n");
    }
  }

  QPointer<QTcpSocket> socket_;
  StandinFault fault_;
  QByteArray pattern_;
  QByteArray filler_;
  qint64 sent_{0};
  bool done_{false};
};

}  // namespace

void streamGenerated(QTcpSocket* socket, const StandinFault& fault) {
  if (!socket || !socket->isOpen()) return;
  // The socket is the parent and owns the object, which also deletes itself on disconnect.
  new GeneratedBody(socket, fault);
}

}  // namespace standin
