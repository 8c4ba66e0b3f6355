// The receipt-style summary: 1,000 lines with options and accented names
// grouped and sorted, and the summary card of 200 entries painted with its
// paper outline cached. Run it under a display (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <vector>

#include "models/order.h"
#include "widgets/order_view/order_summary_groups.h"
#include "widgets/order_view/order_summary_receipt_card.h"

namespace {

using namespace zunaro;

const char* const kSummaryBenchNames[] = {
    "Água com gás", "Açaí 500 ml", "Pão de queijo", "Café coado",      "Coxinha",
    "Suco de maçã", "Ébano",       "água",          "Pastel de carne", "Limonada"};

// `count` lines over about `groups` distinct entries, each with up to three
// options listed in varying order.
std::vector<OrderItem> summaryLines(int count, int groups) {
  std::vector<OrderItem> lines;
  lines.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    OrderItem line;
    const int group = i % groups;
    line.id = i + 1;
    line.name = QString::fromUtf8(kSummaryBenchNames[group % 10]) + QStringLiteral(" ") +
                QString::number(group / 10);
    line.value = 5.0 + group % 7;
    line.amount = 1 + i % 3;
    line.amountPaid = i % 5 == 0 ? 1 : 0;
    for (int o = 0; o < group % 4; ++o) {
      OrderItemOption option;
      option.optionId = (i % 2 == 0) ? o + 1 : 3 - o;
      option.amount = 1;
      option.extraValue = 1.5;
      line.options.push_back(option);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void BM_Group1000LinesWithOptionsAndAccents(benchmark::State& state) {
  const std::vector<OrderItem> lines = summaryLines(1000, 120);
  for (auto _ : state) {
    QList<OrderSummaryEntry> entries = groupOrderSummary(lines);
    benchmark::DoNotOptimize(entries);
  }
}
BENCHMARK(BM_Group1000LinesWithOptionsAndAccents)->Unit(benchmark::kMillisecond);

void BM_SummaryCard200EntriesPaint(benchmark::State& state) {
  Order order;
  order.name = QStringLiteral("Mesa 12");
  order.items = summaryLines(200, 200);
  OrderSummaryReceiptCard card(order);
  const int height = card.heightForWidth(560);
  card.resize(560, height);
  QPixmap target(560, height);
  // The first paint makes the outline and its shadow; the loop repaints.
  {
    QPainter painter(&target);
    card.render(&painter);
  }
  for (auto _ : state) {
    QPainter painter(&target);
    card.render(&painter);
  }
  state.counters["outline_builds"] = card.paper().cacheBuilds();
}
BENCHMARK(BM_SummaryCard200EntriesPaint)->Unit(benchmark::kMillisecond);

// The paper alone at the card's size: how much of a paint is the outline.
void BM_SummaryCard200EntriesOutlineOnly(benchmark::State& state) {
  Order order;
  order.name = QStringLiteral("Mesa 12");
  order.items = summaryLines(200, 200);
  OrderSummaryReceiptCard card(order);
  const QSize size(560, card.heightForWidth(560));
  ReceiptPainter paper(Qt::white, ReceiptPainter::Narrow::paintNothing);
  QPixmap target(size);
  for (auto _ : state) {
    QPainter painter(&target);
    paper.paint(painter, QSizeF(size));
  }
  state.counters["height"] = size.height();
}
BENCHMARK(BM_SummaryCard200EntriesOutlineOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
