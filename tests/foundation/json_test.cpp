#include <gtest/gtest.h>

#include "utils/json.h"

using zunaro::Json;

namespace {

TEST(JsonWriter, KeepsIntegerDoubleDistinctionAndKeyOrder) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"whole double keeps .0", R"({"a":5.0})", R"({"a":5.0})"},
      {"integer stays integer", R"({"a":5})", R"({"a":5})"},
      {"shortest round trip", R"([0.1,45.9,1234.5678])", R"([0.1,45.9,1234.5678])"},
      {"key order kept", R"({"z":1,"a":2,"m":3})", R"({"z":1,"a":2,"m":3})"},
      {"escapes", R"(["a\"b\\c\n\u0001é"])", "[\"a\\\"b\\\\c\\n\\u0001\xc3\xa9\"]"},
      {"nested", R"({"a":[true,false,null,{"b":-0.5}]})", R"({"a":[true,false,null,{"b":-0.5}]})"},
      {"large exponent", R"([1e300])", R"([1e+300])"},
  };
  for (const Case& c : cases) {
    const auto parsed = zunaro::parseJson(std::string_view(c.in));
    ASSERT_TRUE(parsed.has_value()) << c.name;
    EXPECT_EQ(zunaro::writeJson(*parsed), c.out) << c.name;
  }
}

TEST(JsonParser, MalformedTextGivesNothingWithAReason) {
  for (const char* bad : {"", "{", "<html>", "{\"a\":}", "[1,]"}) {
    std::string error;
    EXPECT_FALSE(zunaro::parseJson(std::string_view(bad), &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(JsonWriter, NonFiniteDoublesBecomeNull) {
  Json v = boost::json::array{std::nan(""), 1.0 / 0.0};
  EXPECT_EQ(zunaro::writeJson(v), "[null,null]");
}

}  // namespace
