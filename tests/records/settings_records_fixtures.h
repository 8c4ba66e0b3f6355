#pragma once

#include "utils/convert.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// Fixture files of the settings, company, user and coupon records live
// beside this header, in fixtures/.
namespace settings_records_test {

// __FILE__ is absolute, or relative to the build folder when ccache rewrote
// it; the build folder is the parent of the binaries' folder.
inline QString fixturePath(const QString& name) {
  const QFileInfo self(QString::fromUtf8(__FILE__));
  QString dir = self.path();
  if (self.isRelative()) {
    QString buildDir = qEnvironmentVariable("ZUNARO_BIN_DIR");
    if (buildDir.isEmpty()) buildDir = QCoreApplication::applicationDirPath();
    dir = QDir(buildDir + QStringLiteral("/..")).filePath(dir);
  }
  return QDir(dir).filePath(QStringLiteral("fixtures/") + name);
}

inline zunaro::Json loadFixture(const QString& name) {
  QFile file(fixturePath(name));
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot open fixture " << file.fileName().toStdString();
    return nullptr;
  }
  std::string error;
  auto parsed = zunaro::parseJson(file.readAll(), &error);
  if (!parsed) {
    ADD_FAILURE() << "fixture " << name.toStdString() << " is not JSON: " << error;
    return nullptr;
  }
  return *parsed;
}

// The JSON of a test's inline text; text that does not parse fails the test.
inline zunaro::Json parse(const char* text) {
  auto parsed = zunaro::parseJson(std::string_view(text));
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed ? *parsed : zunaro::Json(nullptr);
}

inline QString str(const zunaro::Json& v) {
  if (!v.is_string()) return {};
  const auto& s = v.get_string();
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string caseName(const zunaro::Json& c) {
  return str(c.at("name")).toStdString();
}

// Every key of `expected` is in `actual` with the same value; maps nested in
// `expected` are compared the same way, lists element by element.
inline void expectSubset(const zunaro::Json& actual, const zunaro::Json& expected,
                         const std::string& path) {
  if (expected.is_object()) {
    ASSERT_TRUE(actual.is_object()) << path << ": " << zunaro::writeJson(actual);
    for (const auto& entry : expected.get_object()) {
      const std::string key(entry.key());
      const zunaro::Json* value = actual.get_object().if_contains(entry.key());
      if (!value) {
        ADD_FAILURE() << path << "." << key << " missing";
        continue;
      }
      expectSubset(*value, entry.value(), path + "." + key);
    }
    return;
  }
  if (expected.is_array()) {
    ASSERT_TRUE(actual.is_array()) << path << ": " << zunaro::writeJson(actual);
    ASSERT_EQ(actual.get_array().size(), expected.get_array().size())
        << path << ": " << zunaro::writeJson(actual);
    for (std::size_t i = 0; i < expected.get_array().size(); ++i) {
      expectSubset(actual.get_array()[i], expected.get_array()[i],
                   path + "[" + std::to_string(i) + "]");
    }
    return;
  }
  EXPECT_EQ(zunaro::writeJson(actual), zunaro::writeJson(expected)) << path;
}

// Two stored forms hold the same data: equal trees, except that date texts
// may differ in form when they denote the same instant (a local time made on
// the machine reads back as UTC).
inline void expectSameStored(const zunaro::Json& a, const zunaro::Json& b,
                             const std::string& path) {
  if (a.is_string() && b.is_string() && a != b) {
    const auto da = zunaro::Convert::toDateTimeOrNull(a);
    const auto db = zunaro::Convert::toDateTimeOrNull(b);
    EXPECT_TRUE(da && db && *da == *db)
        << path << ": " << zunaro::writeJson(a) << " vs " << zunaro::writeJson(b);
    return;
  }
  if (a.is_object() && b.is_object()) {
    std::vector<std::string> ka;
    std::vector<std::string> kb;
    for (const auto& e : a.get_object()) ka.emplace_back(e.key());
    for (const auto& e : b.get_object()) kb.emplace_back(e.key());
    ASSERT_EQ(ka, kb) << path;
    for (const auto& e : a.get_object()) {
      expectSameStored(e.value(), b.get_object().at(e.key()), path + "." + std::string(e.key()));
    }
    return;
  }
  if (a.is_array() && b.is_array()) {
    ASSERT_EQ(a.get_array().size(), b.get_array().size()) << path;
    for (std::size_t i = 0; i < a.get_array().size(); ++i) {
      expectSameStored(a.get_array()[i], b.get_array()[i], path + "[" + std::to_string(i) + "]");
    }
    return;
  }
  EXPECT_EQ(zunaro::writeJson(a), zunaro::writeJson(b)) << path;
}

inline std::vector<std::string> keysOf(const zunaro::Json& map) {
  std::vector<std::string> keys;
  if (map.is_object()) {
    for (const auto& e : map.get_object()) keys.emplace_back(e.key());
  }
  return keys;
}

inline std::vector<std::string> stringList(const zunaro::Json& list) {
  std::vector<std::string> out;
  for (const auto& v : list.as_array()) out.push_back(str(v).toStdString());
  return out;
}

// Runs fromMap/toMap over the fixture's cases: each case's expected keys, the
// key order of toMap, and that the stored form reads back unchanged.
template <class T>
void runRecordCases(const zunaro::Json& fixture) {
  const auto expectedKeys = stringList(fixture.at("keys"));
  for (const zunaro::Json& c : fixture.at("cases").as_array()) {
    const std::string name = caseName(c);
    const zunaro::Json stored = T::fromMap(c.at("input")).toMap();
    expectSubset(stored, c.at("expected"), name);
    EXPECT_EQ(keysOf(stored), expectedKeys) << name;
    expectSameStored(T::fromMap(stored).toMap(), stored, name + " (read back)");
  }
}

}  // namespace settings_records_test
