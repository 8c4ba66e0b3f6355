#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "utils/debounce_timer.h"

namespace testing_support {

// A debounce wait that runs only when the test fires it.
class ManualTimer : public zunaro::DebounceTimer {
 public:
  struct State {
    int starts{0};
    int lastMs{0};
    std::function<void()> pending;
    // Runs the waiting call, once.
    void fire() {
      std::function<void()> run = std::move(pending);
      pending = nullptr;
      if (run) run();
    }
  };
  explicit ManualTimer(std::shared_ptr<State> state) : state_(std::move(state)) {}
  void start(int ms, std::function<void()> fire) override {
    ++state_->starts;
    state_->lastMs = ms;
    state_->pending = std::move(fire);
  }
  void cancel() override { state_->pending = nullptr; }
  bool isActive() const override { return static_cast<bool>(state_->pending); }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace testing_support
