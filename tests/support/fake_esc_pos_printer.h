#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace testing_support {

// A network receipt printer on 127.0.0.1: it takes one job per connection
// (everything received until the sender closes) and can misbehave the ways
// real printers do. The port stays the same across the modes, so a client
// keeps one address.
class FakeEscPosPrinter : public QObject {
  Q_OBJECT
 public:
  enum class Mode {
    accept,       // read every job
    refuse,       // nothing listens: connections are refused
    noRead,       // connections are accepted and nothing is read (paper jam)
    hangConnect,  // connections are never accepted (a host that does not answer)
    dropAfter,    // the connection is reset after some bytes (cable pulled)
  };
  struct Job {
    QByteArray bytes;
    bool complete{false};  // the sender closed it; false: it was cut
  };

  explicit FakeEscPosPrinter(QObject* parent = nullptr);
  ~FakeEscPosPrinter() override;

  // Listens on 127.0.0.1 (port 0: any free port). False when it cannot.
  // backlog: connections the kernel holds until they are taken; a burst of
  // simultaneous jobs needs more than the default.
  bool listen(quint16 port = 0, int backlog = 50);
  QString host() const { return QStringLiteral("127.0.0.1"); }
  quint16 port() const { return port_; }

  void setMode(Mode mode);
  Mode mode() const { return mode_; }
  // In dropAfter mode: how many bytes are read before the reset.
  void setDropAfter(qint64 bytes) { dropAfter_ = bytes; }

  const std::vector<Job>& jobs() const { return jobs_; }
  // Connections accepted, whatever became of them.
  int connections() const { return connections_; }

 Q_SIGNALS:
  void jobReceived(int index);

 private:
  void startServer(int backlog);
  void onConnection();

  std::unique_ptr<QTcpServer> server_;
  std::unique_ptr<QTcpSocket> filler_;  // fills the backlog in hangConnect
  quint16 port_{0};
  int backlog_{50};
  Mode mode_{Mode::accept};
  qint64 dropAfter_{0};
  std::vector<Job> jobs_;
  std::vector<QPointer<QTcpSocket>> open_;
  int connections_{0};
};

}  // namespace testing_support
