#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>

#include <chrono>
#include <memory>

#include "support/fake_feedback.h"
#include "support/standin_api_fixture.h"

namespace users_test {

using namespace std::chrono_literals;

// The users' holders against the stand-in over loopback, with a recording
// feedback; signed in as the demo owner (user 1) when a test asks.
class UsersFixture : public testing_support::StandinApiFixture {
 protected:
  UsersFixture() {
    options.timeout = 3000ms;
    options.user = std::nullopt;
  }

  testing_support::FakeFeedback feedback;
};

}  // namespace users_test
