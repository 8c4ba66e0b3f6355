#pragma once

// What the screen benchmarks share: a feedback seam that shows nothing, and
// running the event loop until something holds.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <QCoroTask>

#include <optional>

#include "feedback/feedback.h"

namespace bench {

// Answers every question with nothing; no window, no toasts.
class SilentFeedback : public zunaro::Feedback {
 public:
  void toast(const QString&, zunaro::ToastOptions) override {}
  QCoro::Task<zunaro::AlertAnswer> alert(QString, zunaro::AlertOptions) override {
    co_return zunaro::AlertAnswer::Dismissed;
  }
  QCoro::Task<zunaro::AlertAnswer> alertErrors(zunaro::Json) override {
    co_return zunaro::AlertAnswer::Dismissed;
  }
  QCoro::Task<QVariant> openRoute(QString, QVariant, zunaro::RouteMode) override {
    co_return QVariant();
  }
  bool hasContext() const override { return false; }
  QCoro::Task<void> maintenanceNotice(zunaro::MaintenanceInfo) override { co_return; }
  QCoro::Task<void> cashRegisterPrompt(bool) override { co_return; }
  bool restartProcess() override { return false; }
  void exitProcess(int) override {}
};

// Runs the event loop until the task is done (no deadline: a benchmark
// that hangs is a finding of its own).
template <class T>
T await(QCoro::Task<T> task) {
  std::optional<T> result;
  QEventLoop loop;
  auto runner = [](QCoro::Task<T> inner, std::optional<T>* out,
                   QEventLoop* quit) -> QCoro::Task<void> {
    *out = co_await std::move(inner);
    quit->quit();
  };
  auto started = runner(std::move(task), &result, &loop);
  if (!result) loop.exec();
  return std::move(*result);
}

// Runs the event loop until the predicate holds (false after 10 s).
template <class Pred>
bool spinUntil(Pred pred) {
  QElapsedTimer clock;
  clock.start();
  while (!pred()) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

}  // namespace bench
