#pragma once

// The stand-in on a free port and a REST client signed in to it as a
// seeded user: what the order view's tests start from.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "support/standin_api_fixture.h"

namespace order_view_support {

class StandinClientFixture : public testing_support::StandinApiFixture {
 protected:
  StandinClientFixture() { options.timeout = std::chrono::milliseconds(2000); }
};

}  // namespace order_view_support
