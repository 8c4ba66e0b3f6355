// The combo items editor's quantity field: what the filter keeps and what a
// text means.
#include <gtest/gtest.h>

#include "utils/combo_quantity.h"
#include "utils/quantity_formatter.h"

namespace products_test {
namespace {

using zunaro::ComboQuantity;

// One typed text with what must become of it at each step: filtered, read as a number, then
// reported or not.
struct ComboInputRow {
  const char* name;
  const char* typed;
  const char* kept;  // after the filter
  double read;       // the kept text as a number
  bool reported;     // a quantity above 0 goes to the form
};

TEST(ComboItemsQuantity, TheFilterKeepsTheLeadingNumberAndTheTextReadsAsOne) {
  // Comma and point both count as the decimal separator and stay as typed, so "1,234" reads as
  // 1.234 and not as a thousand. The filter cuts at the first character that no longer fits:
  // "1,2,3" keeps "1,2", and "a12" keeps nothing.
  const std::vector<ComboInputRow> rows = {
      {"whole", "3", "3", 3, true},
      {"decimal comma", "2,5", "2,5", 2.5, true},
      {"decimal point", "2.5", "2.5", 2.5, true},
      {"three decimals", "1,234", "1,234", 1.234, true},
      {"a fourth decimal is dropped", "1,2345", "1,234", 1.234, true},
      {"a second separator is dropped", "1,2,3", "1,2", 1.2, true},
      {"letters end it", "12abc", "12", 12, true},
      {"a leading letter leaves nothing", "a12", "", 0, false},
      {"zero reports nothing", "0", "0", 0, false},
      {"empty reports nothing", "", "", 0, false},
      {"a lone separator", ",", ",", 0, false},
      {"a trailing separator", "4,", "4,", 4, true},
      {"minus is not kept", "-2", "", 0, false},
  };
  for (const ComboInputRow& row : rows) {
    SCOPED_TRACE(row.name);
    const QString kept = ComboQuantity::filter(QString::fromUtf8(row.typed));
    EXPECT_EQ(kept, QString::fromUtf8(row.kept));
    // Reads the filtered text, not the typed one: "1,2345" is first cut to "1,234" and gives
    // 1.234. An empty text and a lone "," read as 0 and are not reported.
    EXPECT_DOUBLE_EQ(ComboQuantity::read(kept), row.read);
    EXPECT_EQ(ComboQuantity::read(kept) > 0, row.reported);
  }
}

TEST(ComboItemsQuantity, QuantitiesShowWholeOrWithACommaAndUpToThreeDecimals) {
  // Decimals show only as far as they are needed: 3 has no comma, and 2.5 gives "2,5" rather than
  // "2,500".
  const std::vector<std::pair<double, const char*>> rows = {
      {3, "3"}, {1.25, "1,25"}, {2.5, "2,5"}, {1.234, "1,234"}, {0.5, "0,5"}};
  for (const auto& [quantity, shown] : rows) {
    EXPECT_EQ(zunaro::QuantityFormatter::format(quantity), QString::fromUtf8(shown)) << quantity;
  }
}

}  // namespace
}  // namespace products_test
