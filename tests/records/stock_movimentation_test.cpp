/*
 * Checks how a stock movement is read from JSON and how its filter becomes query keys. Unknown
 * types fall back to entry, and filter fields that are not set leave no key behind.
 */
#include "models/stock_movimentation.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include "settings_records_fixtures.h"

namespace {

using namespace zunaro;

using settings_records_test::parse;

TEST(StockMovimentationTest, TypeAndUser) {
  EXPECT_EQ(StockMovimentation::fromMap(parse(R"({"type": "exit"})")).type,
            StockMovimentationType::exit);
  // Type names match by exact case, so "EXIT" counts as unknown.
  EXPECT_EQ(StockMovimentation::fromMap(parse(R"({"type": "EXIT"})")).type,
            StockMovimentationType::entry);
  EXPECT_EQ(StockMovimentation::fromMap(parse("{}")).type, StockMovimentationType::entry);
  // A bare id is not a user map, so the user stays empty.
  EXPECT_FALSE(StockMovimentation::fromMap(parse(R"({"user": 4})")).user.has_value());
  EXPECT_TRUE(StockMovimentation::fromMap(parse(R"({"user": {"id": 4}})")).user.has_value());
  EXPECT_EQ(toString(StockMovimentationType::exit), QStringLiteral("StockMovimentationType.exit"));
}

TEST(StockMovimentationTest, FilterKeys) {
  StockMovimentationFilter onlyType;
  onlyType.type = StockMovimentationType::exit;
  EXPECT_EQ(Json(onlyType.toMap()), parse(R"({"type": "exit"})"));

  StockMovimentationFilter productAndStart;
  productAndStart.product = Product::fromMap(parse(R"({"id": 12})"));
  // Day first and in local time: midnight on 1 May at UTC-3 is sent as 03:00 UTC, year first.
  productAndStart.dateIni = QStringLiteral("01/05/2024 00:00:00");
  // A null text must drop date_ end from the map rather than send it empty.
  productAndStart.dateEnd = QString();
  // Tests run at UTC-3 (America/Sao_Paulo).
  EXPECT_EQ(Json(productAndStart.toMap()),
            parse(R"({"product_id": 12, "date_ini": "2024-05-01 03:00:00"})"));

  EXPECT_TRUE(StockMovimentationFilter().toMap().empty());
}

}  // namespace
