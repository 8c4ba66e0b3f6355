#include "standin_stream.h"

#include <QPointer>
#include <QTcpSocket>

#include <algorithm>

namespace standin {

StandinFault StandinFault::stream(qint64 length, bool chunked, QByteArray start, QByteArray end) {
  StandinFault fault;
  fault.kind = Kind::Stream;
  fault.status = 200;
  fault.length = std::max<qint64>(length, start.size() + end.size());
  fault.start = std::move(start);
  fault.end = std::move(end);
  fault.chunked = chunked;
  return fault;
}

StandinFault StandinFault::cutAfter(qint64 bytes) const {
  StandinFault copy = *this;
  copy.cutAt = bytes;
  return copy;
}

namespace {

constexpr qint64 kPiece = 256 * 1024;
// Written ahead of what the connection has taken: enough to keep it busy.
constexpr qint64 kAhead = 1024 * 1024;

class GeneratedBody : public QObject {
 public:
  GeneratedBody(QTcpSocket* socket, const StandinFault& fault)
      : QObject(socket), socket_(socket), fault_(fault), filler_(int(kPiece), 'x') {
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
    const qint64 fillerEnd = fault_.length - fault_.end.size();
    if (offset < fault_.start.size()) return fault_.start.mid(offset, count);
    if (offset < fillerEnd) return filler_.left(qsizetype(std::min(count, fillerEnd - offset)));
    return fault_.end.mid(offset - fillerEnd, count);
  }

  void fill() {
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
      sent_ += bytes.size();
    }
    if (sent_ < stop) return;
    done_ = true;
    if (stop < fault_.length) {
      socket_->disconnectFromHost();  // after what was written
    } else if (fault_.chunked) {
      socket_->write("0\r\n\r\n");
    }
  }

  QPointer<QTcpSocket> socket_;
  StandinFault fault_;
  QByteArray filler_;
  qint64 sent_{0};
  bool done_{false};
};

}  // namespace

void streamGenerated(QTcpSocket* socket, const StandinFault& fault) {
  if (!socket || !socket->isOpen()) return;
  new GeneratedBody(socket, fault);
}

}  // namespace standin
