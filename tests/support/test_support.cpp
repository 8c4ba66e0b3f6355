/*
 * Gives tests a self-deleting folder, environment changes that are undone on destruction, and
 * whole-file reads.
 */
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

TempDir::TempDir() {
  dir_.setAutoRemove(true);
}

QString TempDir::write(const QString& relative, const QByteArray& bytes) const {
  const QString path = dir_.filePath(relative);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
  return path;
}

ScopedEnv::~ScopedEnv() {
  // Undone newest first: a variable set from x to y and then to z goes back to y, then x.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second) {
      qputenv(it->first.constData(), *it->second);
    } else {
      qunsetenv(it->first.constData());
    }
  }
}

void ScopedEnv::set(const char* name, std::optional<QByteArray> value) {
  std::optional<QByteArray> previous;
  // qgetenv gives an empty array for unset and empty alike, so only this check tells them apart.
  if (qEnvironmentVariableIsSet(name)) previous = qgetenv(name);
  saved_.emplace_back(QByteArray(name), previous);
  if (value) {
    qputenv(name, *value);
  } else {
    qunsetenv(name);
  }
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  // A file that can't be opened reads like an empty one.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace testing_support
