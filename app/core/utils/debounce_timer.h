#pragma once

#include <QTimer>

#include <functional>

namespace zunaro {

// A restartable one-shot wait before an action (a search as the user
// types). Views own one; tests hand in one they fire by hand.
class DebounceTimer {
 public:
  virtual ~DebounceTimer() = default;
  // Cancels a pending wait and starts a new one that runs `fire` after `ms`.
  virtual void start(int ms, std::function<void()> fire) = 0;
  // Nothing runs for a cancelled wait.
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};

// The event loop's single-shot timer.
class QtDebounceTimer final : public DebounceTimer {
 public:
  QtDebounceTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
      std::function<void()> fire = std::move(fire_);
      fire_ = nullptr;
      if (fire) fire();
    });
  }
  void start(int ms, std::function<void()> fire) override {
    fire_ = std::move(fire);
    timer_.start(ms);
  }
  void cancel() override {
    timer_.stop();
    fire_ = nullptr;
  }
  bool isActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> fire_;
};

}  // namespace zunaro
