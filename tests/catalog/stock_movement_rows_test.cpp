// The movement history's rows as the route shows them, in each interface
// language: quantities and stocks as plain decimal texts, a whole number
// with one decimal, with the language's separator.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <optional>

#include "routes/route_page.h"
#include "support/standin_scope_fixture.h"
#include "translations/localization_scope.h"
#include "widgets/catalog/movimentations_history_screeen.h"

namespace catalog_test {
namespace {

using testing_support::waitUntil;
using zunaro::StockMovimentationCardList;

class StockMovementRowsTest : public testing_support::StandinWindowFixture {
 protected:
  StockMovementRowsTest() : StandinWindowFixture({1100, 1200}) {}

  void signedIn() {
    signIn();
    ASSERT_TRUE(waitUntil(
        [&] {
          zunaro::RoutePage* page = navigation().currentPage();
          return page && page->name() == QStringLiteral("/dashboard");
        },
        8000));
  }

  // The history's rows once its first page is shown.
  QList<StockMovimentationCardList*> openHistory() {
    pushed.emplace(navigation().push(QStringLiteral("stock-movimentations/list")));
    QList<StockMovimentationCardList*> rows;
    waitUntil([&] {
      zunaro::RoutePage* page = navigation().currentPage();
      if (!page || page->name() != QStringLiteral("stock-movimentations/list")) return false;
      rows = page->screen()->findChildren<StockMovimentationCardList*>();
      return rows.size() == 5;
    });
    return rows;
  }

  std::optional<QCoro::Task<QVariant>> pushed;
};

// One row's quantity badge, stock before and stock after.
QString rowTexts(const StockMovimentationCardList& row) {
  return row.quantityText() + QStringLiteral(" | ") + row.previousStockText() +
         QStringLiteral(" | ") + row.newStockText();
}

TEST_F(StockMovementRowsTest, QuantitiesAndStocksAreWrittenWithOneDecimalAtLeast) {
  ASSERT_NO_FATAL_FAILURE(signedIn());
  // The stand-in's five movements, newest first: Água com Gás out 0.5 (1 →
  // 0.5), Cerveja Artesanal in 1.5 (0 → 1.5), Café Espresso out 2 (0 → −2),
  // Água Mineral in 2 (0 → 2), Coca-Cola 350ml in 24 (0 → 24).
  const struct {
    const char* language;
    const char* country;
    const char* rows[5];
  } languages[] = {
      {"pt",
       "BR",
       {"0,5 | 1,0 | 0,5", "+1,5 | 0,0 | 1,5", "2,0 | 0,0 | -2,0", "+2,0 | 0,0 | 2,0",
        "+24,0 | 0,0 | 24,0"}},
      {"es",
       "",
       {"0,5 | 1,0 | 0,5", "+1,5 | 0,0 | 1,5", "2,0 | 0,0 | -2,0", "+2,0 | 0,0 | 2,0",
        "+24,0 | 0,0 | 24,0"}},
      {"en",
       "",
       {"0.5 | 1.0 | 0.5", "+1.5 | 0.0 | 1.5", "2.0 | 0.0 | -2.0", "+2.0 | 0.0 | 2.0",
        "+24.0 | 0.0 | 24.0"}},
  };
  for (const auto& language : languages) {
    SCOPED_TRACE(language.language);
    scope.get<zunaro::LocalizationScope>().setLocale(
        {QString::fromLatin1(language.language), QString::fromLatin1(language.country)});
    QList<StockMovimentationCardList*> rows = openHistory();
    ASSERT_EQ(rows.size(), 5);
    std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
      return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
    });
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(rows[i]->movement().productName.toStdString());
      EXPECT_EQ(rowTexts(*rows[i]), QString::fromUtf8(language.rows[i]));
    }
    navigation().pop();
    ASSERT_TRUE(waitUntil([&] {
      zunaro::RoutePage* page = navigation().currentPage();
      return page && page->name() == QStringLiteral("/dashboard");
    }));
  }
}

}  // namespace
}  // namespace catalog_test
