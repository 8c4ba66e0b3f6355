#pragma once

#include "settings_records_fixtures.h"

#include "utils/json.h"
#include "utils/server_date.h"

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// Checks of record maps against hand-written expectations. In an expected
// map the text "$now" stands for a local date-time text within a minute of
// the test's clock; everything else must match exactly, key order and the
// integer/floating-point kind included.
namespace record_expect {

inline std::string text(const zunaro::Json& v) {
  return zunaro::writeJson(v);
}

inline void expectJson(const zunaro::Json& actual, const zunaro::Json& expected,
                       const std::string& where) {
  if (expected.is_string() && expected.get_string() == "$now") {
    ASSERT_TRUE(actual.is_string()) << where << ": want a date, got " << text(actual);
    const QString written = settings_records_test::str(actual);
    EXPECT_FALSE(written.endsWith(QLatin1Char('Z'))) << where << ": now is local: " << text(actual);
    const auto parsed = zunaro::parseServerDateTime(written);
    ASSERT_TRUE(parsed.has_value()) << where << ": " << text(actual);
    EXPECT_LE(std::abs(parsed->secsTo(QDateTime::currentDateTime())), 60) << where;
    return;
  }
  if (expected.is_object() && actual.is_object()) {
    const auto& e = expected.get_object();
    const auto& a = actual.get_object();
    std::string eKeys, aKeys;
    for (const auto& kv : e) eKeys += std::string(kv.key()) + ",";
    for (const auto& kv : a) aKeys += std::string(kv.key()) + ",";
    EXPECT_EQ(aKeys, eKeys) << where << ": keys and their order";
    for (const auto& kv : e) {
      const auto it = a.find(kv.key());
      if (it != a.end()) expectJson(it->value(), kv.value(), where + "." + std::string(kv.key()));
    }
    return;
  }
  if (expected.is_array() && actual.is_array()) {
    const auto& e = expected.get_array();
    const auto& a = actual.get_array();
    ASSERT_EQ(a.size(), e.size()) << where << ": " << text(actual);
    for (std::size_t i = 0; i < e.size(); ++i) {
      expectJson(a[i], e[i], where + "[" + std::to_string(i) + "]");
    }
    return;
  }
  EXPECT_EQ(text(actual), text(expected)) << where;
}

// Runs every case of a fixture file ([{name, input, expected}]) through
// describe(input) and compares with expected.
template <class Describe>
void runFixture(const QString& file, Describe describe) {
  const zunaro::Json cases = settings_records_test::loadFixture(file);
  ASSERT_TRUE(cases.is_array()) << file.toStdString();
  ASSERT_FALSE(cases.get_array().empty()) << file.toStdString();
  for (const zunaro::Json& c : cases.get_array()) {
    const std::string name = settings_records_test::caseName(c);
    SCOPED_TRACE(file.toStdString() + ": " + name);
    expectJson(describe(c.at("input")), c.at("expected"), name);
  }
}

}  // namespace record_expect
