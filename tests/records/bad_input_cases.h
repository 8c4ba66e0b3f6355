#pragma once

#include "utils/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Records fed every kind of value under every key, and as the whole map:
// none may throw.
namespace bad_input_cases {

// Values of every kind a server or a damaged stored file could put under a
// key; `sampleMap` is a map with a few of the record family's own keys.
inline std::vector<std::pair<const char*, zunaro::Json>> oddValues(zunaro::JsonObject sampleMap) {
  using zunaro::Json;
  using zunaro::JsonArray;
  using zunaro::JsonObject;
  return {
      {"null", nullptr},
      {"true", true},
      {"negative integer", -7},
      {"huge integer", static_cast<std::int64_t>(9223372036854775807LL)},
      {"fraction", 2.5},
      {"huge double", 1e300},
      {"empty text", ""},
      {"plain text", "abc"},
      {"date text", "2024-05-01T12:00:00Z"},
      {"list of mixed", JsonArray{1, "a", nullptr, JsonObject{{"id", 1}}}},
      {"empty map", JsonObject()},
      {"map", Json(std::move(sampleMap))},
  };
}

struct RecordCase {
  const char* name;
  std::vector<std::string> keys;
  // Reads the map; records with a stored form also write it and read it back.
  std::function<void(const zunaro::Json&)> read;
};

template <class T>
RecordCase readOnly(const char* name, std::vector<std::string> keys) {
  return {name, std::move(keys), [](const zunaro::Json& m) { (void)T::fromMap(m); }};
}

inline void expectNoneThrows(const std::vector<RecordCase>& records,
                             const zunaro::JsonObject& sampleMap) {
  const auto values = oddValues(sampleMap);
  for (const RecordCase& record : records) {
    ASSERT_FALSE(record.keys.empty()) << record.name;
    for (const auto& [kind, value] : values) {
      zunaro::JsonObject map;
      for (const std::string& key : record.keys) map[key] = value;
      EXPECT_NO_THROW(record.read(map)) << record.name << " with every key " << kind;
    }
    for (const auto& [kind, value] : values) {
      EXPECT_NO_THROW(record.read(value)) << record.name << " from " << kind;
    }
  }
}

}  // namespace bad_input_cases
