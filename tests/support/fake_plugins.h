#pragma once

// Platform plug-ins that tests register in place of the host's.

#include <QList>
#include <QUrl>
#include <QWidget>

#include "interface/platform_plugins.h"

namespace testing_support {

class FakeWindowManager : public zunaro::WindowManagerPlugin {
 public:
  explicit FakeWindowManager(QWidget* window) : window_(window) {}
  QWidget* window() const override { return window_; }

 private:
  QWidget* window_;
};

// Records every address it is asked to open and accepts them all.
class FakeUrlLauncher : public zunaro::UrlLauncherPlugin {
 public:
  bool launch(const QUrl& url) override {
    launched.append(url);
    return true;
  }
  QList<QUrl> launched;
};

}  // namespace testing_support
