// The product form's save body: a combo of 100 items with 50 linked option
// groups, from the form's state to the multipart bytes that go out (target
// under 1 ms). No request is sent.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

#include "provider/product_register_page_provider.h"

namespace {

using namespace zunaro;

// Fills one form through the provider's own setters, then times turning its state into encoded
// bytes. comboForm() runs once, before the timed loop, so each iteration repeats buildBody(),
// buildMultipart() and encode() on the same form and carries no setup cost. The part and byte
// counts of the last iteration are reported as counters beside the time.
std::unique_ptr<ProductRegisterPageProvider> comboForm() {
  auto form =
      std::make_unique<ProductRegisterPageProvider>(ProductFormDeps{}, nullptr, std::nullopt);
  form->name().setText(QStringLiteral("Combo Festa Família"));
  form->setProductType(ProductTypeEnum::combo);
  form->value().setText(QStringLiteral("R$ 1.249,90"));
  form->cost().setText(QStringLiteral("R$ 610,00"));
  form->description().setText(QStringLiteral("Cem itens para a festa, com opções à vontade"));
  for (int i = 0; i < 100; ++i) {
    ComboItem item;
    item.productId = 1000 + i;
    // Quantities cycle through 1, 1.5, 2 and 2.5 (i = 3 gives 1 + 3 * 0.5), so the combo mixes
    // whole and fractional amounts.
    item.quantity = 1 + (i % 4) * 0.5;
    form->addComboItem(item);
  }
  QList<ProductOptionGroup> groups;
  for (int i = 0; i < 50; ++i) {
    ProductOptionGroup group;
    group.id = 500 + i;
    group.name = QStringLiteral("Grupo %1").arg(i);
    groups.append(group);
  }
  form->addOptionGroups(groups);
  return form;
}

void BM_ComboMultipartBody(benchmark::State& state) {
  const auto form = comboForm();
  // Kept outside the loop because the counters are set after it ends.
  qsizetype bytes = 0;
  qsizetype parts = 0;
  for (auto _ : state) {
    const ApiMultipart multipart =
        ProductRegisterPageProvider::buildMultipart(form->buildBody(), std::nullopt);
    const QByteArray encoded = multipart.encode();
    // Makes the encoded bytes count as used, so the compiler cannot drop the work being timed.
    benchmark::DoNotOptimize(encoded.constData());
    bytes = encoded.size();
    parts = multipart.parts().size();
  }
  state.counters["parts"] = double(parts);
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ComboMultipartBody)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
