// The orders report's painted grid: 2,000 report orders in pages of 45, each
// page appended and the cards in view painted; then the 2,000 cards scrolled
// a frame at a time, the 95th percentile of a frame reported. Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "models/order.h"
#include "pages/reports/report_painted_grid.h"
#include "utils/json.h"
#include "widgets/reports/report_card_list_orders.h"

namespace {

using namespace zunaro;

std::vector<Order> benchOrders(int count) {
  std::vector<Order> orders;
  const char* statuses[] = {"pending", "opened", "canceled", "closed", "delivering", "withdrawal"};
  for (int i = 0; i < count; ++i) {
    JsonObject map;
    map["id"] = jsonString(QStringLiteral("order-%1").arg(i));
    map["name"] = jsonString(QStringLiteral("Pedido %1").arg(i));
    map["status"] = statuses[i % 6];
    map["origin"] = i % 3 == 0 ? "online_menu" : "system";
    map["order_type"] = i % 4 == 0 ? "delivery" : (i % 4 == 1 ? "table" : "local");
    map["created_at"] = "2026-12-10T12:00:00Z";
    map["event_date"] = i % 7 == 0 ? "2026-12-08T12:00:00Z" : "2026-12-10T12:00:00Z";
    if (i % 5 == 0) map["close_date"] = "2026-12-10T14:00:00Z";
    map["discount"] = i % 4 == 0 ? 5.0 : 0.0;
    JsonArray items;
    for (int k = 0; k < 3; ++k) {
      JsonObject item;
      item["name"] = "Item";
      item["amount"] = 1.5;
      item["value"] = 12.0;
      items.push_back(item);
    }
    map["items"] = items;
    orders.push_back(Order::fromMap(Json(map)));
  }
  return orders;
}

void BM_OrdersGrid(benchmark::State& state) {
  const std::vector<Order> orders = benchOrders(2000);
  for (auto _ : state) {
    QScrollArea area;
    area.setWidgetResizable(true);
    int shown = 0;
    auto* grid = new ReportPaintedGrid(3, 2.0, [&](QPainter& painter, const QRect& box, int i) {
      ReportCardListOrders::paint(painter, QRectF(box), orders[size_t(i)], {}, 1.0);
    });
    area.setWidget(grid);
    area.resize(1200, 800);
    area.show();
    QApplication::processEvents();
    QImage frame(1200, 800, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> pageMs;
    while (shown < 2000) {
      QElapsedTimer timer;
      timer.start();
      shown = std::min(2000, shown + 45);
      grid->setCount(shown);
      area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
      area.viewport()->render(&frame);
      pageMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::vector<double> frameMs;
    QScrollBar* bar = area.verticalScrollBar();
    for (int y = 0; y <= bar->maximum(); y += 120) {
      QElapsedTimer timer;
      timer.start();
      bar->setValue(y);
      area.viewport()->render(&frame);
      frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(pageMs.begin(), pageMs.end());
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["page_max_ms"] = pageMs.back();
    state.counters["frame_p95_ms"] = frameMs[size_t(double(frameMs.size()) * 0.95)];
  }
}
BENCHMARK(BM_OrdersGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
