// The password strength meter under typing: each keystroke of a
// 64-character password is scored, and the meter (bar, label, checklist) is
// read anew, laid out and painted. Target: under 1 ms per keystroke.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>

#include "utils/password_strength_meter.h"
#include "widgets/users/password_strenght_meter.h"

namespace {

// Mixed classes, accents and an emoji pair, as a long passphrase can be.
QString longPassword() {
  const QString piece = QStringLiteral(u"Açaí-na-Praia#2026 pão&café ");
  QString text;
  while (text.size() < 64) text += piece;
  return text.left(64);
}

void BM_Score64(benchmark::State& state) {
  const QString password = longPassword();
  for (auto _ : state) {
    benchmark::DoNotOptimize(zunaro::PasswordStrengthMeter().calculate(password));
  }
}
BENCHMARK(BM_Score64)->Unit(benchmark::kMicrosecond);

// One keystroke: the text grows (or, at 64, starts over) by one character,
// the meter is handed it, lays out and paints.
void BM_KeystrokeRelayoutAndPaint64(benchmark::State& state) {
  const QString password = longPassword();
  zunaro::PasswordStrenghtMeter meter;
  meter.resize(420, meter.heightForWidth(420));
  meter.show();
  QImage canvas(meter.size(), QImage::Format_ARGB32_Premultiplied);
  qsizetype typed = 48;
  for (auto _ : state) {
    typed = typed >= password.size() ? 1 : typed + 1;
    const QString text = password.left(typed);
    meter.setPassword(text, text);
    meter.finishAnimation();
    QApplication::sendPostedEvents();
    if (QLayout* layout = meter.layout()) layout->activate();
    canvas.fill(Qt::white);
    meter.render(&canvas);
  }
}
BENCHMARK(BM_KeystrokeRelayoutAndPaint64)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
