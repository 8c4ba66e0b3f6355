#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A private folder removed at the end of the test.
class TempDir {
 public:
  TempDir();
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  std::string str() const { return dir_.path().toStdString(); }
  // Writes bytes to a file below the folder, creating subfolders.
  QString write(const QString& relative, const QByteArray& bytes) const;

 private:
  QTemporaryDir dir_;
};

// Sets (or, with nullopt, unsets) environment variables for the lifetime of
// the object and restores the previous values afterwards.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const char* name, std::optional<QByteArray> value) { set(name, std::move(value)); }
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void set(const char* name, std::optional<QByteArray> value);

 private:
  std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

QByteArray readFile(const QString& path);

// Runs a top-level event loop until the task finishes, then answers its
// value (or rethrows its exception). Fails after the deadline instead of
// hanging. For test bodies only.
template <class T>
T drive(QCoro::Task<T> task, int timeoutMs = 10000) {
  std::optional<T> value;
  std::exception_ptr error;
  bool done = false;
  QEventLoop loop;
  auto runner = [&]() -> QCoro::Task<void> {
    try {
      value.emplace(co_await std::move(task));
    } catch (...) {
      error = std::current_exception();
    }
    done = true;
    loop.quit();
  };
  auto started = runner();
  if (!done) {
    QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.exit(1); });
    loop.exec();
  }
  if (error) std::rethrow_exception(error);
  if (!done) throw std::runtime_error("drive: task did not finish before the deadline");
  return std::move(*value);
}

inline void drive(QCoro::Task<void> task, int timeoutMs = 10000) {
  auto wrapped = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
    co_await std::move(inner);
    co_return true;
  };
  drive<bool>(wrapped(std::move(task)), timeoutMs);
}

// Processes events until the predicate holds or the deadline passes.
template <class Pred>
bool waitUntil(Pred pred, int timeoutMs = 5000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!pred()) {
    if (deadline.hasExpired()) return false;
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

}  // namespace testing_support
