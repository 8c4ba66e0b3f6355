#pragma once

#include "utils/json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <string>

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

inline QString str(const zunaro::Json& v) {
  if (!v.is_string()) return {};
  const auto& s = v.get_string();
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string caseName(const zunaro::Json& c) {
  return str(c.at("name")).toStdString();
}

}  // namespace settings_records_test
