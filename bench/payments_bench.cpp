// The payment building blocks on their hot paths: a Pix payload with its QR
// image (budget 5 ms), and the pay-by-item data of a 300-line order with
// every line selected (budget 1 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

#include "models/order.h"
#include "pix/pix_generator.h"
#include "utils/json.h"
#include "provider/pay_by_item_widget_provider.h"
#include "widgets/payments/pix_qr_code.h"

namespace {

using zunaro::Json;

// The number at the end of the identifier goes up with each pass, from 121765792800123 to
// 121765792800124 and so on, so no payload repeats and a result kept from an earlier pass could
// not be reused.
void BM_PixPayloadAndQrImage(benchmark::State& state) {
  qint64 ms = 1765792800123;
  qint64 modules = 0;
  for (auto _ : state) {
    const QString payload = zunaro::PixGenerator::generate(
        QStringLiteral("São José dos Campos"), QStringLiteral("Pão de Açúcar Comércio Ltda."),
        QStringLiteral("financeiro@paodeacucar.com.br"), QStringLiteral("12245-000"),
        QStringLiteral("12") + QString::number(ms++), 1234.56);
    const std::optional<zunaro::PixQrMatrix> matrix = zunaro::encodePixQr(payload);
    if (!matrix) {
      // The break is needed as well as the error: SkipWithError does not leave the loop body, and
      // the lines below read the matrix, which is empty here.
      state.SkipWithError("no QR code");
      break;
    }
    const QImage image = zunaro::renderPixQr(*matrix, 300, 10);
    modules += matrix->width;
    // constBits reads the pixels without detaching, so no copy of the image is added to the time.
    benchmark::DoNotOptimize(image.constBits());
  }
  benchmark::DoNotOptimize(modules);
}
BENCHMARK(BM_PixPayloadAndQrImage)->Unit(benchmark::kMillisecond);

zunaro::Order bigOrder(int lines) {
  zunaro::JsonObject map;
  map["id"] = "o-bench";
  map["name"] = "Mesa 40";
  map["service_percentage"] = 10;
  map["peoples_couvert"] = 4;
  map["couvert_value"] = 12.5;
  zunaro::JsonArray items;
  for (int i = 1; i <= lines; ++i) {
    zunaro::JsonObject line;
    line["id"] = i;
    line["name"] = "Item " + std::to_string(i);
    line["value"] = 7.9 + i % 13;
    line["amount"] = 2 + i % 4;
    line["amount_paid"] = i % 5 == 0 ? 1 : 0;
    zunaro::JsonArray options;
    zunaro::JsonObject option;
    option["id"] = i;
    option["option_id"] = 3;
    option["group_id"] = 1;
    option["name"] = "Borda";
    option["extra_value"] = 1.5;
    option["amount"] = 1;
    options.push_back(option);
    line["options"] = options;
    zunaro::JsonArray addOns;
    zunaro::JsonObject addOn;
    addOn["id"] = i;
    addOn["name"] = "Bacon";
    addOn["value"] = 3.25;
    addOn["amount"] = 1 + i % 2;
    addOns.push_back(addOn);
    line["additionals"] = addOns;
    items.push_back(line);
  }
  map["items"] = items;
  return zunaro::Order::fromMap(Json(map));
}

void BM_PayByItemPaymentData(benchmark::State& state) {
  zunaro::PayByItemWidgetProvider provider(bigOrder(300));
  // Toggling selects a line only if it was not selected before, so this relies on a new provider
  // starting with nothing selected. The check below stops a run that would time a smaller
  // selection.
  for (const zunaro::OrderItem& item : provider.items()) provider.toggleItem(item);
  if (provider.selectedItems().size() != 300) state.SkipWithError("not every line selected");
  for (auto _ : state) {
    const zunaro::JsonObject data = provider.getPaymentData();
    // as_double does not convert, so the payment data must hold "value" as a double; an integer
    // there is an error even if the amount is the same.
    benchmark::DoNotOptimize(data.at("value").as_double());
  }
}
BENCHMARK(BM_PayByItemPaymentData)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  // Set before the application object, which loads the platform plugin; offscreen is used only
  // when the caller has named none.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
