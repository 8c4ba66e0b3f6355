/*
 * Checks the JSON reader and writer by parsing text, writing values back and comparing the result
 * with fixed text or with Boost's own serializer. The reply parser gets extra care: it must agree
 * with the ordinary parser on small, large and very branched input, and what is taken from a reply
 * must stay usable after that reply and its text are gone. Failures have to come back as an empty
 * optional plus a reason.
 */
#include <gtest/gtest.h>

#include "utils/json.h"

#include <boost/json/serialize.hpp>

#include <optional>
#include <random>
#include <string>
#include <vector>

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
  // Covers no text at all, input that ends early, a web page instead of JSON, a key without a
  // value and a trailing comma.
  for (const char* bad : {"", "{", "<html>", "{\"a\":}", "[1,]"}) {
    std::string error;
    EXPECT_FALSE(zunaro::parseJson(std::string_view(bad), &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(JsonWriter, NonFiniteDoublesBecomeNull) {
  // 1.0 / 0.0 is infinity. JSON has no notation for it or for not-a-number, and writing either as
  // text would make the whole document unreadable.
  Json v = boost::json::array{std::nan(""), 1.0 / 0.0};
  EXPECT_EQ(zunaro::writeJson(v), "[null,null]");
}

// A reply big enough to be parsed into one block: `count` records.
std::string bigReply(int count, const char* name) {
  // `name` is pasted in unescaped, so it must not contain quotes or backslashes. The ".5" makes
  // `value` a double beside the integer `id`.
  std::string text = R"({"data":[)";
  for (int i = 0; i < count; ++i) {
    if (i) text += ',';
    text += R"({"id":)" + std::to_string(i) + R"(,"name":")" + name + R"(","value":)" +
            std::to_string(i) + ".5" + R"(,"tags":["a","b"],"nested":{"ok":true}})";
  }
  return text + "]}";
}

TEST(JsonReplyParser, SameValuesAsTheOrdinaryParser) {
  const std::string big = bigReply(2000, "Produto");
  // Guards the premise of the test: if the records were made shorter, the text might no longer
  // count as big.
  ASSERT_GT(big.size(), 64u * 1024u);
  // Short text with a large tree: it outgrows the block taken for it.
  std::string lists = "[";
  // Roughly three bytes of text per element, 120,001 in total, yet each one becomes a full value
  // in the tree.
  for (int i = 0; i < 40000; ++i) lists += i ? ",[]" : "[]";
  lists += "]";
  for (const std::string& text : {std::string(R"({"a":[1,2.0,"x"]})"), big, lists}) {
    const auto ordinary = zunaro::parseJson(std::string_view(text));
    const auto reply = zunaro::parseReplyJson(std::string_view(text));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, *ordinary);
    // Equality of Boost objects ignores key order, so the written text is compared as well.
    EXPECT_EQ(zunaro::writeJson(*reply), zunaro::writeJson(*ordinary));
  }
}

TEST(JsonReplyParser, MalformedBigTextGivesNothingWithAReason) {
  std::string text = bigReply(2000, "Produto");
  // Only the closing "}" is missing, so parsing gets through all 2000 records before it fails.
  text.pop_back();
  std::string error;
  EXPECT_FALSE(zunaro::parseReplyJson(std::string_view(text), &error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(JsonReplyParser, PartsKeptFromABigReplyOutliveIt) {
  std::optional<Json> kept;
  {
    // The text is a temporary that dies at the end of this statement, so the reply must hold its
    // own strings for the lines below to work.
    const auto first = zunaro::parseReplyJson(std::string_view(bigReply(2000, "Primeiro")));
    ASSERT_TRUE(first.has_value());
    // Index 1999 is the last of the 2000 records. The reply itself goes away at the closing brace,
    // before the next one is parsed.
    kept.emplace(first->at("data").at(1999));
  }
  // The next big reply must not take the memory the kept part still uses,
  // and a second one alive at the same time gets its own.
  const auto second = zunaro::parseReplyJson(std::string_view(bigReply(2000, "Segundo")));
  const auto third = zunaro::parseReplyJson(std::string_view(bigReply(2000, "Terceiro")));
  ASSERT_TRUE(second && third);
  EXPECT_EQ(
      zunaro::writeJson(*kept),
      R"({"id":1999,"name":"Primeiro","value":1999.5,"tags":["a","b"],"nested":{"ok":true}})");
  EXPECT_EQ(second->at("data").at(5).at("name"), "Segundo");
  EXPECT_EQ(third->at("data").at(5).at("name"), "Terceiro");
  // The kept part can still be edited.
  kept->as_object()["name"] = "Editado";
  // Growing the list from 2 to 1002 elements forces it to ask for new memory long after its reply
  // is gone.
  for (int i = 0; i < 1000; ++i) kept->as_object()["tags"].as_array().emplace_back(i);
  EXPECT_EQ(kept->at("name"), "Editado");
  EXPECT_EQ(kept->at("tags").as_array().size(), 1002u);
}

TEST(JsonWriter, StringsEscapedAsBoostWritesThem) {
  std::vector<std::string> texts;
  // Every byte alone and inside text, invalid UTF-8 included.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    texts.push_back(byte);
    // Places the byte in the middle and at the end; the entry before has it alone.
    texts.push_back("ab" + byte + "cd" + byte);
  }
  texts.push_back("");
  texts.push_back("Caf\xc3\xa9 \"quoted\" back\\slash\r\n\ttab");
  // The fixed seed gives the same texts on each run. Lengths go from 0 to 299.
  std::mt19937 random(9);
  for (int i = 0; i < 200; ++i) {
    std::string text(static_cast<std::size_t>(random() % 300), ' ');
    for (char& c : text) c = static_cast<char>(random() % 256);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    // The size is passed explicitly because a text may contain a zero byte, which would end a C
    // string early.
    const Json value = boost::json::string_view(text.data(), text.size());
    EXPECT_EQ(zunaro::writeJson(value), boost::json::serialize(value)) << text;
    // Keys are written the same way.
    boost::json::object map;
    map[boost::json::string_view(text.data(), text.size())] = 1;
    EXPECT_EQ(zunaro::writeJson(map), boost::json::serialize(map)) << text;
  }
}

TEST(JsonWriter, LongStringsInsideAList) {
  // Long texts with escapes, after other values: the room made for one
  // string must not cut or shift what came before.
  std::string text(1u << 20, 'a');
  // An escape every 100 characters, alternating: a line feed at 0, a quote at 100, a line feed at
  // 200.
  for (std::size_t i = 0; i < text.size(); i += 100) text[i] = i % 200 ? '"' : '\n';
  boost::json::array list{1, "x", boost::json::string_view(text.data(), text.size()), "y"};
  // The same megabyte a second time, so one long string is also written after another.
  list.emplace_back(boost::json::string_view(text.data(), text.size()));
  EXPECT_EQ(zunaro::writeJson(list), boost::json::serialize(list));
}

}  // namespace
