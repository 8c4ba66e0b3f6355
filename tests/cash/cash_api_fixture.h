#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>

#include "standin_cash_routes.h"
#include "support/standin_api_fixture.h"

namespace cash_test {

using namespace std::chrono_literals;

// The till's calls against the stand-in over loopback, signed in as the demo
// owner (user 1) unless a test signs in as someone else.
class CashApiFixture : public testing_support::StandinApiFixture {
 protected:
  CashApiFixture() { options.timeout = 2000ms; }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinApiFixture::SetUp());
    cash = server.findChild<standin::StandinCash*>();
    ASSERT_NE(cash, nullptr);
  }

  standin::StandinCash* cash{nullptr};
};

}  // namespace cash_test
