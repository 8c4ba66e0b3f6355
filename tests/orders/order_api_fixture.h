#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "support/standin_api_fixture.h"

namespace orders_test {

using namespace std::chrono_literals;

// The services against the stand-in, signed in as the demo owner (who may
// do everything), with short time-outs; the client is left uninitialised
// for the tests to do it.
class OrderApiFixture : public testing_support::StandinApiFixture {
 protected:
  OrderApiFixture() {
    options.timeout = 2000ms;
    options.initialize = false;
  }
};

}  // namespace orders_test
