// The online-menu report records as the screens read them: conversions,
// the empty evolution, bad replies.
#include <gtest/gtest.h>

#include "models/online_menu_insights.h"
#include "utils/json.h"

namespace {

using zunaro::Json;
using zunaro::MonthData;
using zunaro::OnlineMenuEvolution;
using zunaro::OnlineMenuInsights;

// The text has to parse: the result is dereferenced without a check.
Json onlineJson(const char* text) {
  return *zunaro::parseReplyJson(std::string_view(text));
}

// Conversion is orders over views times 100 and has no value unless views are positive. The notice
// flag needs views and no orders.
TEST(OnlineMenuInsightsRecord, ConversionOnlyWithViews) {
  OnlineMenuInsights insights;
  insights.totalViews = 3;
  insights.totalOrders = 1;
  ASSERT_TRUE(insights.conversion().has_value());
  EXPECT_NEAR(*insights.conversion(), 100.0 / 3.0, 1e-12);
  EXPECT_FALSE(insights.viewsWithoutOrders());
  insights.totalOrders = 0;
  // No orders over three views is a real 0 %, which differs from having no conversion.
  EXPECT_DOUBLE_EQ(*insights.conversion(), 0.0);
  EXPECT_TRUE(insights.viewsWithoutOrders());
  // Orders without views (a bad reply): no conversion, no division by zero.
  insights.totalViews = 0;
  insights.totalOrders = 5;
  EXPECT_FALSE(insights.conversion().has_value());
  EXPECT_FALSE(insights.viewsWithoutOrders());
  // Negative views are treated like none, so no negative percentage comes out.
  insights.totalViews = -4;
  EXPECT_FALSE(insights.conversion().has_value());
}

// Whatever the JSON is, a list, a bare string or a map with null or mistyped fields, reading it
// yields zeros and does not fail.
TEST(OnlineMenuInsightsRecord, BadShapesGiveZeros) {
  for (const char* text : {R"([])", R"("x")", R"({"orders_by_type":[1,2]})",
                           R"({"total_views":null,"orders_by_type":"local"})"}) {
    SCOPED_TRACE(text);
    const OnlineMenuInsights read = OnlineMenuInsights::fromMap(onlineJson(text));
    EXPECT_EQ(read.totalViews, 0);
    EXPECT_EQ(read.local, 0);
    EXPECT_FALSE(read.conversion().has_value());
  }
}

TEST(OnlineMenuEvolutionRecord, MonthsAndTheirConversion) {
  const OnlineMenuEvolution read = OnlineMenuEvolution::fromMap(onlineJson(
      R"({"period":{"start":"x"},"months":[{"month":"2025-01","label":"Jan","total_orders":2,
          "total_views":8},7,"x",null,[1],{"month":"abc","label":"Fev"},
          {"month":"2025-13","label":"Treze"}]})"));
  // Of the seven entries only the three maps stay, in their order; the number, the text, the null
  // and the list are dropped.
  ASSERT_EQ(read.months.size(), 3u);
  // 2 orders over 8 views.
  EXPECT_DOUBLE_EQ(*read.months[0].conversion(), 25.0);
  // A month without a view count has no conversion, and text such as "abc" gives no date, yet the
  // month itself is kept.
  EXPECT_FALSE(read.months[1].conversion().has_value());
  EXPECT_FALSE(read.months[1].monthDate().has_value());
  // A thirteenth month rolls into the next year, as the record reads dates.
  ASSERT_TRUE(read.months[2].monthDate().has_value());
  EXPECT_EQ(read.months[2].monthDate()->date(), QDate(2026, 1, 1));
}

// Emptiness goes by the counts alone. Average tickets do not fill a month, while a single
// cancellation does, and so does a negative count, since the test is for zero and not for
// positive.
TEST(OnlineMenuEvolutionRecord, EmptyWhenNothingWasCounted) {
  struct Case {
    const char* name;
    const char* data;
    bool empty;
  };
  const Case cases[] = {
      {"noMonthsKey", R"({})", true},
      {"monthsNotAList", R"({"months":{"month":"2025-01"}})", true},
      {"onlyNonObjects", R"({"months":[1,"a",null]})", true},
      {"zerosWithTickets", R"({"months":[{"average_ticket":50},{"average_ticket":12.5}]})", true},
      {"oneCancellation", R"({"months":[{},{"canceled_orders":1}]})", false},
      {"viewsOnly", R"({"months":[{"total_views":3}]})", false},
      {"negativeCount", R"({"months":[{"total_orders":-4}]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OnlineMenuEvolution::fromMap(onlineJson(c.data)).isEmpty(), c.empty);
  }
}

}  // namespace
