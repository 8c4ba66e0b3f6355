#pragma once

#include <QByteArray>
#include <QIODevice>

namespace zunaro {

// The body of a request that changes something on the server. Qt's HTTP
// channel sends a request again by itself when a kept-alive connection
// closes before the first reply byte (its "unexpected EOF" and "remote host
// closed" paths), and it can do so only after rewinding the body. A server
// may already have applied the request then: an order or a line would be
// created twice. This device cannot be rewound, so Qt ends such a request
// with ContentReSendError instead, and the caller learns the outcome is
// unknown and reads the server's state.
//
// It is random access (not sequential) so Qt streams it with its size as
// Content-Length instead of copying it into a rewindable buffer first.
class SendOnceBody : public QIODevice {
 public:
  explicit SendOnceBody(QByteArray bytes, QObject* parent = nullptr);

  bool isSequential() const override { return false; }
  qint64 size() const override { return bytes_.size(); }
  bool reset() override;
  bool seek(qint64 pos) override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray bytes_;
};

}  // namespace zunaro
