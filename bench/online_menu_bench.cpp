// The online-menu QR card and the table QR grid: the 950-pixel poster
// captured at pixel ratio 2 and encoded as PNG (target: under 150 ms), and a
// page of 45 table cards appended to the grid and painted (target: under
// 16 ms). Run it under a display (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <cstdlib>

#include "pages/online_menu/generate_qr_code_menu_widget.h"
#include "pages/online_menu/generate_table_qr_screen.h"

namespace {

using namespace zunaro;

void BM_QrPosterCapturedAtRatioTwo(benchmark::State& state) {
  GenerateQrCodeMenuWidgetProvider holder{nullptr};
  GenerateQrCodeMenuWidget::Options options;
  options.link = QStringLiteral("https://cardapio.example/menu/pizzaria-do-ze");
  options.companyName = QStringLiteral("Pizzaria do Zé");
  options.tableName = QStringLiteral("Mesa 12");
  GenerateQrCodeMenuWidget card(options, &holder);
  holder.setCapture(card.posterCapture());
  card.resize(500, 1020);
  card.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    const QByteArray png = holder.capturePng(2.0);
    if (png.isEmpty()) state.SkipWithError("nothing captured");
    benchmark::DoNotOptimize(png);
  }
}
BENCHMARK(BM_QrPosterCapturedAtRatioTwo)->Unit(benchmark::kMillisecond);

void BM_FortyFiveTableCardsAppendedAndPainted(benchmark::State& state) {
  QList<Order> tables;
  for (int i = 0; i < 45; ++i) {
    Order table;
    table.id = QStringLiteral("mesa-%1").arg(i);
    table.name = QStringLiteral("Mesa %1 da varanda coberta").arg(i + 1);
    tables.append(table);
  }
  const QColor primary = QColor::fromRgba(0xFF1E487B);
  QPixmap target(1200, 800);
  for (auto _ : state) {
    auto* grid = new TableQrGrid;
    grid->resize(1200, 800);
    grid->show();
    QCoreApplication::processEvents();
    // Only the page's arrival is timed: the cards made, placed and the
    // visible part painted.
    QElapsedTimer clock;
    clock.start();
    for (const Order& table : tables) grid->append(new CardListTableQrCode(table, primary));
    grid->resize(1200, grid->heightForWidth(1200));
    grid->render(&target, QPoint(), QRegion(0, 0, 1200, 800));
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    benchmark::DoNotOptimize(target);
    delete grid;
  }
}
BENCHMARK(BM_FortyFiveTableCardsAppendedAndPainted)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
