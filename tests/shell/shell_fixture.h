#pragma once

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QStringList>

#include <memory>

#include "support/standin_scope_fixture.h"

namespace shell_test {

using namespace std::chrono_literals;

// A scope with its own error log and preferences file, the stand-in on a
// free port, the client pointed at it and the session holder in place.
class ShellFixture : public testing_support::StandinScopeFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinScopeFixture::SetUp());
    prefsPath = dataDir.filePath(QStringLiteral("preferences.json"));
  }

  QString prefsPath;
};

// The same with a page stack as the navigator, so routes open as pages.
class NavigatorFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    navigation().setNavigator(&stack);
  }
  void TearDown() override { navigation().setNavigator(nullptr); }

  QStackedWidget stack;
};

}  // namespace shell_test
