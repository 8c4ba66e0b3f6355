// The printer screens: My printers with 50 Bluetooth and 50 local printers
// to its first painted frame with every card (budget 50 ms) at 801 pixels
// for the cards, a resize across 800 pixels laid out and painted (budget
// 16 ms), and the Bluetooth discovery's list of 200 devices repainted after
// one more device (budget 16 ms). Run offscreen or under a display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "bench_scope.h"
#include "bench_support.h"
#include "interface/bluetooth_provider_interface.h"
#include "interface/process_control.h"
#include "main/app_scope.h"
#include "main/app_services.h"
#include "pages/my_printers/my_printers_screen.h"
#include "platform/spooler.h"
#include "provider/auth_provider.h"
#include "provider/discover_printer_widget_provider.h"
#include "provider/local_printer_provider.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "utils/json.h"
#include "utils/local_printer_service.h"
#include "utils/logging/error_logger.h"
#include "widgets/print/card_list_printers.h"
#include "widgets/print/discover_printer_widget.h"

namespace {

using namespace zunaro;

// A Bluetooth provider whose device table the benchmark sets.
class TableBluetooth : public BluetoothProviderBase {
 public:
  // Changing this list notifies nobody. Call changedTable afterwards so that listeners read items
  // again.
  QList<BtDevice> devices;
  QCoro::Task<PrintResult> printData(QByteArray, Printer) override { co_return PrintResult{}; }
  QCoro::Task<void> loadConnecteds() override { co_return; }
  QList<BtDevice> items() const override { return devices; }
  void helpBluetooth() override {}
  bool isPrinting() const override { return false; }
  void changedTable() { notifyListeners(); }
};

BtDevice benchDevice(int n) {
  return {QStringLiteral("MPT-%1").arg(n),
          QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 16, QLatin1Char('0'))};
}

Printer benchPrinter(const QString& type, int n) {
  Printer p;
  // Ids run from 1 within each type, so a local and a Bluetooth printer can share an id and differ
  // by type.
  p.id = n + 1;
  p.printerType = type;
  p.printerName = QStringLiteral("%1 %2").arg(type).arg(n);
  p.printerCustomName =
      n % 2 == 0 ? std::optional<QString>(QStringLiteral("Balcão %1").arg(n)) : std::nullopt;
  p.printLocale =
      n % 3 == 0 ? std::optional<PrintLocaleEnum>(PrintLocaleEnum::kitchen) : std::nullopt;
  return p;
}

// The session and holders of the app, with 50 Bluetooth and 50 saved local
// printers.
struct Printers {
  Printers() {
    // The order matters: the file locations, the printer service, the Bluetooth table and the
    // silent feedback are in the scope before the session and the holders are built from it.
    bench::keepScopeFilesIn(scope, dir.path());
    scope.set<LocalPrinterService>(std::make_unique<LocalPrinterService>(
        [] { return std::make_shared<platform::RecordingSpooler>(); },
        [] {
          return platform::InstalledPrinters{true, {}, {}};
        }));
    scope.set<BluetoothProviderBase>(std::make_unique<TableBluetooth>());
    Feedback& feedback = scope.set<Feedback>(std::make_unique<bench::SilentFeedback>());
    buildSession(scope, feedback);
    buildGlobalHolders(scope, feedback, ProcessControl::instance());
    JsonArray local;
    QList<Printer> bluetooth;
    for (int i = 0; i < 50; ++i) {
      local.push_back(benchPrinter(QStringLiteral("local"), i).toMap());
      bluetooth.append(benchPrinter(QStringLiteral("bluetooth"), i));
    }
    // The two kinds of printer take different ways in: local ones are saved as JSON under a
    // preferences key, Bluetooth ones are handed to the session below.
    scope.get<ConfigurationsSingleton>().store().setString(
        QStringLiteral("local_printers"), QString::fromStdString(writeJson(Json(local))));
    // The cast result is used unchecked, so the session that buildSession registers must be an
    // AuthProvider.
    dynamic_cast<AuthProvider*>(&scope.get<AuthSession>())->setPrintersIos(bluetooth);
  }

  // Declared before the scope, so the folder outlives the services that keep files in it.
  QTemporaryDir dir;
  AppScope scope;
};

// A window whose cards get `gridWidth` pixels (16 of padding each side).
void sizeFor(QWidget& window, MyPrintersScreen& screen, int gridWidth) {
  window.resize(gridWidth + 32, 900);
  QApplication::sendPostedEvents();
  // The first resize is a guess, and the grid's real width then corrects it. If something else
  // takes 12 pixels, the grid is 789 wide for a wanted 801, off is -12 and the window grows from
  // 833 to 845.
  const int off = screen.grid()->width() - gridWidth;
  if (off != 0) window.resize(window.width() - off, 900);
  QApplication::sendPostedEvents();
}

void BM_MyPrinters100FirstPaintedFrameAt801(benchmark::State& state) {
  Printers printers;
  int cards = 0;
  for (auto _ : state) {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new MyPrintersScreen(printers.scope, window.get());
    layout->addWidget(screen);
    window->resize(801 + 32 + 20, 900);
    window->show();
    // The local list loads after the first frame; the frame that counts
    // holds every card.
    bench::spinUntil([screen] { return screen->grid()->cards().size() == 100; });
    // repaint paints at once instead of posting a request, so the frame with all the cards falls
    // inside the timed part.
    window->repaint();
    cards = int(screen->grid()->cards().size());
    state.PauseTiming();
    if (screen->grid()->columns() != 2) state.SkipWithError("not two columns at 801");
    window.reset();
    // Objects released with deleteLater are freed here, outside the timing, so they do not pile up
    // from one iteration to the next.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  if (cards != 100) state.SkipWithError("not every printer on screen");
}
BENCHMARK(BM_MyPrinters100FirstPaintedFrameAt801)->Unit(benchmark::kMillisecond);

void BM_MyPrintersResizeAcross800(benchmark::State& state) {
  Printers printers;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* screen = new MyPrintersScreen(printers.scope, &window);
  layout->addWidget(screen);
  window.show();
  bench::spinUntil([screen] { return screen->grid()->cards().size() == 100; });
  sizeFor(window, *screen, 801);
  const int wide = window.width();
  // Painted once before the loop, so the first iteration does not pay for the window's first
  // frame.
  window.repaint();
  bool narrow = true;
  for (auto _ : state) {
    // Two pixels less takes the cards from 801 to 799, and the next iteration takes them back, so
    // each one crosses the 800 boundary once. The window starts wide, which is why narrow starts
    // true.
    window.resize(narrow ? wide - 2 : wide, 900);
    QApplication::sendPostedEvents();
    window.repaint();
    narrow = !narrow;
  }
  // The run may end on either width, so one column and two are both accepted.
  if (screen->grid()->columns() != 2 && screen->grid()->columns() != 1) {
    state.SkipWithError("no grid");
  }
}
BENCHMARK(BM_MyPrintersResizeAcross800)->Unit(benchmark::kMillisecond);

void BM_Discovery200DevicesRepaintAfterOneMore(benchmark::State& state) {
  // Declared before the widget, so the table still exists while the widget and its holder are in
  // use.
  TableBluetooth bluetooth;
  for (int i = 0; i < 200; ++i) bluetooth.devices.append(benchDevice(i));
  auto* holder = new DiscoverPrinterWidgetProvider(&bluetooth, nullptr, {});
  DiscoverPrinterWidget widget(holder);
  widget.resize(750, 700);
  widget.show();
  bench::spinUntil([&widget] { return widget.cards().size() == 200; });
  widget.repaint();
  for (auto _ : state) {
    // Numbers 0 to 199 are taken, so 200 is a device the list does not hold yet.
    bluetooth.devices.append(benchDevice(200));
    bluetooth.changedTable();
    QApplication::sendPostedEvents();
    widget.repaint();
    state.PauseTiming();
    // The extra device is taken out again while the clock is stopped, so each iteration goes from
    // 200 to 201. The posted events and deferred deletions are handled here too, which keeps that
    // work out of the next timing.
    bluetooth.devices.removeLast();
    bluetooth.changedTable();
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  if (widget.cards().size() != 200) state.SkipWithError("the list lost devices");
}
BENCHMARK(BM_Discovery200DevicesRepaintAfterOneMore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  // Qt picks its platform when the application object is constructed, so this must come first. A
  // platform already set in the environment is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows, so anything left over is a mistyped or unsupported
  // argument and ends the run before any benchmark.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
