// The online-menu evolution: a twelve-month reply decoded into its record,
// its two stacked charts and six trend cards filled and painted (target
// under 30 ms), and a touch on a trend line resolved within 10 pixels
// (target under 50 µs).
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

#include "main/app_scope.h"
#include "models/online_menu_insights.h"
#include "pages/reports/online_menu/online_menu_report_parts.h"
#include "utils/convert.h"
#include "utils/json.h"

namespace {

// Derives the figures from the month number, so the input is the same in each run and its splits
// add up: month 1 has 47 orders, made of 23 delivery, 17 withdrawal and 7 local, and 331 views,
// made of 161, 113 and 57.
std::string evolutionBenchReply() {
  std::string text = R"({"code":200,"message":"OK","data":{"period":{"start":"2025-01-01",)"
                     R"("end":"2025-12-31"},"months":[)";
  for (int i = 1; i <= 12; ++i) {
    if (i > 1) text += ",";
    const std::string m = std::to_string(i);
    // Months below 10 get a leading zero (9 gives 2025-09). The ticket is a whole number followed
    // by the literal .5, so month 1 reads 41.5.
    text += R"({"month":"2025-)" + std::string(i < 10 ? "0" : "") + m + R"(","label":"M)" + m +
            R"(","total_orders":)" + std::to_string(40 + i * 7) + R"(,"canceled_orders":)" +
            std::to_string(i % 4) + R"(,"total_views":)" + std::to_string(300 + i * 31) +
            R"(,"views_menu":)" + std::to_string(150 + i * 11) + R"(,"views_delivery":)" +
            std::to_string(100 + i * 13) + R"(,"views_table":)" + std::to_string(50 + i * 7) +
            R"(,"new_clients":)" + std::to_string(3 + i) + R"(,"average_ticket":)" +
            std::to_string(40 + i) + R"(.5,"orders_by_type":{"delivery":)" +
            std::to_string(20 + i * 3) + R"(,"withdrawal":)" + std::to_string(15 + i * 2) +
            R"(,"local":)" + std::to_string(5 + i * 2) + "}}";
  }
  return text + "]}}";
}

void BM_EvolutionDecodedFilledAndPainted(benchmark::State& state) {
  zunaro::AppScope scope;
  const std::string reply = evolutionBenchReply();
  const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  // Laid out as on a 1,400-pixel column: two chart cards and a row of six cards.
  QWidget page;
  page.resize(1400, 1200);
  auto* orders = new zunaro::OnlineMenuChartArea(zunaro::onlineMenuBarLook(360, 18, 4, 0.2, 12),
                                                 QStringLiteral("-"), &page);
  orders->setGeometry(0, 0, 1400, 360);
  auto* views = new zunaro::OnlineMenuChartArea(zunaro::onlineMenuBarLook(320, 18, 4, 0.2, 12),
                                                QStringLiteral("-"), &page);
  views->setGeometry(0, 380, 1400, 320);
  QImage target(page.size(), QImage::Format_ARGB32_Premultiplied);
  QList<QWidget*> cards;
  for (auto _ : state) {
    // Parsing sits inside the loop so that it is timed. The result is dereferenced unchecked, so
    // the reply text must stay valid JSON.
    const zunaro::Json body = *zunaro::parseReplyJson(std::string_view(reply));
    const zunaro::OnlineMenuEvolution report =
        zunaro::OnlineMenuEvolution::fromMap(zunaro::Convert::valueAt(body, "data"));
    zunaro::fillOnlineMenuStack(orders, report, zunaro::OnlineMenuStack::OrdersByType, locale);
    zunaro::fillOnlineMenuStack(views, report, zunaro::OnlineMenuStack::ViewsByOrigin, locale);
    // The previous pass's cards go before the list is replaced; otherwise they would pile up as
    // children of the page. The list is empty on the first pass.
    qDeleteAll(cards);
    cards = zunaro::onlineMenuTrendCards(report, locale);
    for (int i = 0; i < cards.size(); ++i) {
      cards.at(i)->setParent(&page);
      // A step of 232 is a 220-pixel card plus a 12-pixel gap; the sixth card spans 1160 to 1380,
      // inside the 1400-pixel page.
      cards.at(i)->setGeometry(i * 232, 720, 220, 259);
    }
    QPainter painter(&target);
    page.render(&painter);
    benchmark::DoNotOptimize(target.constBits());
  }
  // The last pass's cards are still alive here; deleting them also takes them off the page before
  // it is destroyed.
  qDeleteAll(cards);
}
BENCHMARK(BM_EvolutionDecodedFilledAndPainted)->Unit(benchmark::kMillisecond);

void BM_TrendLineTouchResolved(benchmark::State& state) {
  zunaro::AppScope scope;
  zunaro::MiniTrendChart chart({.kind = zunaro::MiniTrendChart::Kind::Line, .animationMs = 0});
  std::vector<double> values;
  QStringList labels;
  for (int i = 0; i < 12; ++i) {
    // Gives 40, 47, 41, 48 and so on up to 52, so the line zigzags instead of running flat.
    values.push_back(40 + (i * 7) % 13);
    labels << QStringLiteral("M%1").arg(i + 1);
  }
  chart.setSeries(values, labels);
  chart.resize(220, 180);
  // Taken after the series and size are set. The offsets are about 7.6 and 6.3 pixels long, so
  // both touches fall within the 10-pixel reach.
  const QPointF near = chart.pointAt(5) + QPointF(7, 3);
  const QPointF far = chart.pointAt(8) + QPointF(-6, -2);
  bool flip = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(chart.touchAt(flip ? near : far));
    flip = !flip;
  }
}
BENCHMARK(BM_TrendLineTouchResolved)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin when constructed; this replaces
  // a value already in the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
