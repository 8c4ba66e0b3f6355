/*
 * Turns the options and environment variables into the settings of one StandinServer, fills it
 * with demo data, starts it and hands control to the Qt event loop. Bad numbers end the run with
 * code 2 before a server exists, and a port that cannot be opened ends it with code 1. Key, secret
 * and demo data are set before listening starts, so no request meets a half-configured server.
 */
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "standin_demo.h"
#include "standin_server.h"

// The stand-in for the maker's server, for the demo run:
//   standin_server [--port N] [--app-key KEY] [--app-secret SECRET]
//                  [--fake-printer PORT] [--scale N]
// (port 0 or absent: a free one; key and secret of the live events, also from
// ZUNARO_STANDIN_APP_KEY / ZUNARO_STANDIN_APP_SECRET, else the demo ones).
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
  QCommandLineOption keyOption(
      QStringLiteral("app-key"),
      QStringLiteral("Live-event application key (default: $ZUNARO_STANDIN_APP_KEY or the demo "
                     "key)."),
      QStringLiteral("KEY"));
  parser.addOption(keyOption);
  QCommandLineOption secretOption(
      QStringLiteral("app-secret"),
      QStringLiteral("Secret that signs channel authorisations (default: "
                     "$ZUNARO_STANDIN_APP_SECRET or the demo secret)."),
      QStringLiteral("SECRET"));
  parser.addOption(secretOption);
  QCommandLineOption printerOption(
      QStringLiteral("fake-printer"),
      QStringLiteral("Port of tools/fake_printer on 127.0.0.1: the demo company gets a network "
                     "printer there (default: $ZUNARO_FAKE_PRINTER_PORT, else none)."),
      QStringLiteral("PORT"));
  parser.addOption(printerOption);
  QCommandLineOption scaleOption(
      QStringLiteral("scale"),
      QStringLiteral("Adds N clients, N products and N employees to the demo company, to try "
                     "the lists at a restaurant's scale (default: none)."),
      QStringLiteral("N"), QStringLiteral("0"));
  parser.addOption(scaleOption);
  parser.process(app);

  bool ok = false;
  const uint port = parser.value(portOption).toUInt(&ok);
  // The upper bound protects the quint16 cast below: 70000 would otherwise wrap to 4464 and open
  // another port than the one asked for. Text such as "-1" or "abc" already fails in toUInt.
  if (!ok || port > 65535) {
    std::fprintf(stderr, "standin_server: invalid port: %s\n",
                 qPrintable(parser.value(portOption)));
    return 2;
  }
  const int scale = parser.value(scaleOption).toInt(&ok);
  if (!ok || scale < 0 || scale > 100000) {
    std::fprintf(stderr, "standin_server: invalid scale (0 to 100000): %s\n",
                 qPrintable(parser.value(scaleOption)));
    return 2;
  }

  standin::StandinServer server;
  // An option given on the command line wins over the environment even when its value is empty. An
  // empty key or secret then skips the setter, so the server keeps the one it has.
  const auto setting = [&parser](const QCommandLineOption& option, const char* env) {
    return parser.isSet(option) ? parser.value(option) : qEnvironmentVariable(env);
  };
  if (const QString key = setting(keyOption, "ZUNARO_STANDIN_APP_KEY"); !key.isEmpty()) {
    server.pusher().setAppKey(key);
  }
  if (const QString secret = setting(secretOption, "ZUNARO_STANDIN_APP_SECRET");
      !secret.isEmpty()) {
    server.pusher().setAppSecret(secret);
  }
  standin::DemoSeedOptions demo;
  demo.printerPort = setting(printerOption, "ZUNARO_FAKE_PRINTER_PORT");
  demo.scale = scale;
  standin::seedDemo(server, demo);
  // With port 0 the system picks the port, which is why the lines below print server.port() and
  // not the number parsed above.
  if (!server.listen(quint16(port))) {
    std::fprintf(stderr, "standin_server: cannot listen on 127.0.0.1:%u\n", port);
    return 1;
  }
  standin::brandDemoCompany(server);
  // The first output line is the bare number, so a script that started the server can read the
  // port without parsing text.
  std::printf("%u\n", unsigned(server.port()));
  std::printf("standin_server listening on %s\n", qPrintable(server.origin()));
  // The key the client must be built with for live events to connect.
  std::printf("live events on ws://127.0.0.1:%u/app/%s\n", unsigned(server.port()),
              qPrintable(server.pusher().appKey()));
  // Piped output is usually held back in a buffer, and exec() does not return while the server
  // runs; without this flush a waiting script might not see the port.
  std::fflush(stdout);
  return app.exec();
}
