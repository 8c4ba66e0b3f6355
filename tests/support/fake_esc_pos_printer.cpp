/*
 * Runs a local TCP server that plays a receipt printer and records what each connection sends as
 * one job. listen settles the port, and setMode then drops, rebuilds or keeps the server to
 * imitate the chosen behaviour. onConnection takes each waiting socket and wires handlers that
 * fill its job. Sockets already taken keep the behaviour they were given when accepted.
 */
#include "support/fake_esc_pos_printer.h"

#include <sys/socket.h>

namespace testing_support {
namespace {

// Small kernel buffers make a printer that stops reading fill up soon.
constexpr int kFakePrinterReceiveBuffer = 4096;

}  // namespace

FakeEscPosPrinter::FakeEscPosPrinter(QObject* parent) : QObject(parent) {}

FakeEscPosPrinter::~FakeEscPosPrinter() {
  // Done while jobs_ still exists, as an abort can fire the disconnected handler, which writes to
  // it.
  for (const QPointer<QTcpSocket>& socket : open_) {
    if (socket) socket->abort();
  }
}

bool FakeEscPosPrinter::listen(quint16 port, int backlog) {
  port_ = port;
  backlog_ = backlog;
  startServer(backlog_);
  return server_ && server_->isListening();
}

void FakeEscPosPrinter::startServer(int backlog) {
  filler_.reset();
  server_ = std::make_unique<QTcpServer>();
  server_->setListenBacklogSize(backlog);
  if (!server_->listen(QHostAddress::LocalHost, port_)) {
    server_.reset();
    return;
  }
  // Keeps the port the system picked for 0, so restarts return to it.
  port_ = server_->serverPort();
  const int fd = int(server_->socketDescriptor());
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kFakePrinterReceiveBuffer,
               sizeof(kFakePrinterReceiveBuffer));
  connect(server_.get(), &QTcpServer::newConnection, this, &FakeEscPosPrinter::onConnection);
}

void FakeEscPosPrinter::setMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  switch (mode) {
    case Mode::refuse:
      filler_.reset();
      server_.reset();
      break;
    case Mode::hangConnect:
      // A backlog of 0 holds one connection that is never accepted; the
      // kernel then drops every further handshake, so connecting hangs.
      server_.reset();
      startServer(0);
      if (server_) {
        server_->pauseAccepting();
        filler_ = std::make_unique<QTcpSocket>();
        filler_->connectToHost(QHostAddress::LocalHost, port_);
        filler_->waitForConnected(2000);
      }
      break;
    case Mode::accept:
    case Mode::noRead:
    case Mode::dropAfter:
      // A filler marks the paused server of hangConnect, which has to be replaced as well.
      if (!server_ || filler_) {
        server_.reset();
        startServer(backlog_);
      }
      break;
  }
}

void FakeEscPosPrinter::onConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    ++connections_;
    // The server owns its pending sockets; without a new parent they would be deleted with it on a
    // mode change.
    socket->setParent(this);
    open_.emplace_back(socket);
    // Handlers hold the index because jobs_ may reallocate as it grows.
    const int index = int(jobs_.size());
    jobs_.push_back(Job{});
    if (mode_ == Mode::noRead) {
      socket->setReadBufferSize(1);
      socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                              kFakePrinterReceiveBuffer);
      continue;
    }
    const qint64 limit = mode_ == Mode::dropAfter ? dropAfter_ : -1;
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, index, limit] {
      jobs_[size_t(index)].bytes += socket->readAll();
      if (limit >= 0 && jobs_[size_t(index)].bytes.size() >= limit) {
        jobs_[size_t(index)].bytes.truncate(limit);
        // Handlers go first, so the abort neither marks the job complete nor emits jobReceived.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
      }
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, index] {
      if (socket->bytesAvailable() > 0) jobs_[size_t(index)].bytes += socket->readAll();
      jobs_[size_t(index)].complete = true;
      socket->disconnect(this);
      socket->deleteLater();
      Q_EMIT jobReceived(index);
    });
  }
}

}  // namespace testing_support
