#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "standin_server.h"

// The stand-in for the maker's server, for the demo run:
//   standin_server [--port N]      (0 or absent: a free port)
// Prints the port it listens on, then serves until stopped.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("standin_server"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Stand-in for the Zunaro REST API on 127.0.0.1"));
  parser.addHelpOption();
  QCommandLineOption portOption(QStringLiteral("port"),
                                QStringLiteral("Port to listen on (0: a free one)."),
                                QStringLiteral("N"), QStringLiteral("0"));
  parser.addOption(portOption);
  parser.process(app);

  bool ok = false;
  const uint port = parser.value(portOption).toUInt(&ok);
  if (!ok || port > 65535) {
    std::fprintf(stderr, "standin_server: invalid port: %s\n",
                 qPrintable(parser.value(portOption)));
    return 2;
  }

  standin::StandinServer server;
  if (!server.listen(quint16(port))) {
    std::fprintf(stderr, "standin_server: cannot listen on 127.0.0.1:%u\n", port);
    return 1;
  }
  std::printf("%u\n", unsigned(server.port()));
  std::printf("standin_server listening on %s\n", qPrintable(server.origin()));
  std::fflush(stdout);
  return app.exec();
}
