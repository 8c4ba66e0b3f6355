#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "support/esc_pos_decoder.h"
#include "support/fake_esc_pos_printer.h"

// A network receipt printer for the demo run:
//   fake_printer [--port N]    (default 9100; 0: a free one)
// Prints the port it listens on, then each job it takes: its text lines
// ("| ...") and commands ("[cut 48]"), and what it could not read.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("fake_printer"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("A fake ESC/POS network printer on 127.0.0.1"));
  parser.addHelpOption();
  QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on."),
                                QStringLiteral("N"), QStringLiteral("9100"));
  parser.addOption(portOption);
  parser.process(app);
  bool ok = false;
  const uint port = parser.value(portOption).toUInt(&ok);
  if (!ok || port > 65535) {
    std::fprintf(stderr, "fake_printer: invalid port: %s\n", qPrintable(parser.value(portOption)));
    return 2;
  }

  testing_support::FakeEscPosPrinter printer;
  if (!printer.listen(quint16(port))) {
    std::fprintf(stderr, "fake_printer: cannot listen on 127.0.0.1:%u\n", port);
    return 1;
  }
  std::printf("%u\n", unsigned(printer.port()));
  std::printf("fake_printer listening on 127.0.0.1:%u\n", unsigned(printer.port()));
  std::fflush(stdout);
  QObject::connect(
      &printer, &testing_support::FakeEscPosPrinter::jobReceived, &app, [&printer](int index) {
        const QByteArray& bytes = printer.jobs()[size_t(index)].bytes;
        const testing_support::DecodedEscPos decoded = testing_support::decodeEscPos(bytes);
        std::printf("=== job %d: %lld bytes ===\n%s\n=== end of job %d ===\n", index + 1,
                    static_cast<long long>(bytes.size()), decoded.describe().toUtf8().constData(),
                    index + 1);
        std::fflush(stdout);
      });
  return app.exec();
}
